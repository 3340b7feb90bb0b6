#!/usr/bin/env bash
# Mirrors web sites served on 127.0.0.1 with kelpa, with `wget -r -l inf -np -k`,
# with `wget2 --max-threads=1` (one connection, as kelpa) and with a plain
# sequential HTTP/1.0 client fetching the same files, and prints per site and
# client the wall and CPU time, the run phase per page (total less a one-page
# run), system calls per page (when strace is installed) and the ratios of
# kelpa to the others, as medians of interleaved runs. Sites: a generated one
# per size given (default 2,000 pages) and the HTML documentation of Debian's
# cmake-doc and python3.11-doc packages.
#
#     bench/site_bench.sh [pages ...]
#
# KELPA=path/to/kelpa uses that program instead of building one in Release
# into build-bench (or BUILD_DIR). RUNS sets the runs per client and site
# (default 3). CMAKE_DOC=folder and PYTHON_DOC=folder name the documentations'
# html folders; when unset each is extracted (apt-get download + dpkg-deb -x,
# never installed) into KELPA_BENCH_CACHE (default ~/.cache/kelpa-bench) once.
# NO_DOC=1 leaves both out, NO_STRACE=1 the system call counts. wget2 is
# installed from Debian when missing. BENCH_TIMEOUT bounds each run
# in seconds (default 900). KEEP=folder keeps kelpa's last mirror of each site
# there (mirror tree, KELPA.GOT, KELPA.LOG) to compare builds. Everything else
# runs in a temporary folder removed at the end, with the web servers.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=$root/bench
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(2000)
limit=${BENCH_TIMEOUT:-900}
runs=${RUNS:-3}
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3

kelpa=${KELPA:-}
if [ -z "$kelpa" ]; then
    build=${BUILD_DIR:-$root/build-bench}
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DKELPA_BUILD_TESTS=OFF >/dev/null
    ninja -C "$build" kelpa >/dev/null
    kelpa=$build/main/kelpa
fi
kelpa=$(cd "$(dirname "$kelpa")" && pwd)/$(basename "$kelpa")

# A documentation site: folder $3 of Debian package $2, extracted once into
# the cache unless $1 names a folder already; prints the folder.
doc_site()
{
    local folder=$1 package=$2 inner=$3 cache
    if [ -z "$folder" ]; then
        cache=${KELPA_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelpa-bench}
        folder=$cache/$package/$inner
        if [ ! -f "$folder/index.html" ]; then
            mkdir -p "$cache"
            (cd "$cache" && apt-get download "$package" >/dev/null &&
                dpkg-deb -x "$(ls -t "${package}"_*.deb | head -n 1)" "$package")
        fi
    fi
    [ -f "$folder/index.html" ] || { echo "site_bench: no index.html in $folder" >&2; exit 1; }
    (cd "$folder" && pwd)
}
cmake_doc=""
python_doc=""
if [ "${NO_DOC:-0}" != 1 ]; then
    cmake_doc=$(doc_site "${CMAKE_DOC:-}" cmake-doc usr/share/doc/cmake-data/html)
    python_doc=$(doc_site "${PYTHON_DOC:-}" python3.11-doc usr/share/doc/python3.11/html)
fi

have_strace=0
[ "${NO_STRACE:-0}" != 1 ] && command -v strace >/dev/null && have_strace=1
command -v wget >/dev/null || { echo "site_bench: wget is not installed" >&2; exit 1; }
if ! command -v wget2 >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq wget2 >/dev/null
fi

# shellcheck source=bench/temp_home.sh
. "$bench/temp_home.sh" kelpa-site-bench

# Serves folder $2 as site $1 on a port of its own (a threading server) for
# the whole bench; waits at most ten seconds for it to answer.
declare -A ports
serve()
{
    local port
    port=$(free_port)
    "$python" -m http.server --bind 127.0.0.1 --directory "$2" "$port" >/dev/null 2>&1 &
    servers+=($!)
    ports[$1]=$port
    answers "http://127.0.0.1:$port/index.html" && return 0
    echo "site_bench: the web server of $1 did not start" >&2
    exit 1
}

sites=(one)
mkdir -p "$tmp/sites/one"
printf '<html><body>one</body></html>\n' >"$tmp/sites/one/index.html"
serve one "$tmp/sites/one"
for size in "${sizes[@]}"; do
    sites+=("gen-$size")
    port=$(free_port)
    "$python" "$bench/make_site.py" "$tmp/sites/gen-$size" "$size" "http://127.0.0.1:$port" >/dev/null
    serve "gen-$size" "$tmp/sites/gen-$size"
    # make_site.py wrote absolute links with the port it was given.
    if [ "${ports[gen-$size]}" != "$port" ]; then
        rm -rf "$tmp/sites/gen-$size"
        "$python" "$bench/make_site.py" "$tmp/sites/gen-$size" "$size" \
            "http://127.0.0.1:${ports[gen-$size]}" >/dev/null
    fi
done
if [ -n "$cmake_doc" ]; then
    sites+=(cmake-doc python-doc)
    serve cmake-doc "$cmake_doc"
    serve python-doc "$python_doc"
fi

clients=(kelpa wget wget2 plain)

# The commands of each client for site $1 in the current folder.
kelpa_task()
{
    write_task "http://127.0.0.1:${ports[$1]}/index.html"
}
client_command()
{
    local site=$1 client=$2
    case $client in
    kelpa) echo "$kelpa" site.tsk ;;
    wget) echo wget -r -l inf -np -k -q "http://127.0.0.1:${ports[$site]}/index.html" ;;
    wget2) echo wget2 --max-threads=1 -r -l 0 -k -np -nH --no-robots -q \
        "http://127.0.0.1:${ports[$site]}/index.html" ;;
    plain) echo "$python" "$bench/plain_fetch.py" 127.0.0.1 "${ports[$site]}" "$tmp/urls-$site" plain ;;
    esac
}

# The files wget fetches from each site are the plain client's list and the
# figure every client's costs are divided by; this first run also warms the
# servers and the page cache.
: >"$tmp/pages"
for site in "${sites[@]}"; do
    mkdir -p "$tmp/warm/$site"
    (cd "$tmp/warm/$site" && wget -r -l inf -np -q -nH "http://127.0.0.1:${ports[$site]}/index.html") || true
    (cd "$tmp/warm/$site" && find . -type f | sed 's|^\.||' | sort) >"$tmp/urls-$site"
    [ "$site" = one ] || printf '%s\t%s\n' "$site" "$(wc -l <"$tmp/urls-$site")" >>"$tmp/pages"
done

# Interleaved runs: each repetition runs every site with every client. The
# outputs stay until the end: deleting many files just before creating many
# slows file creation on some file systems for a while.
: >"$tmp/times"
for run in $(seq "$runs"); do
    for site in "${sites[@]}"; do
        for client in "${clients[@]}"; do
            work=$tmp/runs/$run/$site/$client
            mkdir -p "$work"
            if [ "$client" = kelpa ]; then (cd "$work" && kelpa_task "$site"); fi
            # shellcheck disable=SC2046
            "$python" "$bench/measure.py" "$tmp/times" "$site/$client" "$work" "$limit" \
                -- $(client_command "$site" "$client")
        done
    done
    echo "site_bench: run $run of $runs done" >&2
done

# System calls: one run each under strace -c -f.
: >"$tmp/syscalls"
if [ "$have_strace" -eq 1 ]; then
    for site in "${sites[@]}"; do
        for client in "${clients[@]}"; do
            work=$tmp/strace/$site/$client
            mkdir -p "$work"
            if [ "$client" = kelpa ]; then (cd "$work" && kelpa_task "$site"); fi
            # shellcheck disable=SC2046
            (cd "$work" && timeout "$limit" strace -c -f -o "$work.strace" \
                $(client_command "$site" "$client") >/dev/null 2>&1) || true
            calls=$(awk '$NF == "total" { print $4 }' "$work.strace")
            printf '%s/%s\t%s\n' "$site" "$client" "$calls" >>"$tmp/syscalls"
        done
    done
fi

for site in "${sites[@]}"; do
    last=$tmp/runs/$runs/$site
    saved=$(find "$last/kelpa/mirror" -type f ! -name '_Index.html' ! -name '.kelpa-files' 2>/dev/null | wc -l)
    echo "$site: kelpa saved $saved files, wget $(find "$last/wget" -type f | wc -l), wget2 $(find "$last/wget2" -type f | wc -l), plain client $(find "$last/plain" -type f | wc -l)"
    if [ -n "${KEEP:-}" ] && [ "$site" != one ]; then
        mkdir -p "$KEEP"
        rm -rf "${KEEP:?}/$site"
        cp -a "$last/kelpa" "$KEEP/$site"
    fi
done
"$python" "$bench/report.py" "$tmp/times" "$tmp/syscalls" "$tmp/pages"
