#!/usr/bin/env bash
# Times a task run of a small site with big pictures (bench/preview_site.py)
# served on 127.0.0.1 at bounded rates, with the preview window closed and
# open and following the run (OnClick unticked), and prints each run's wall
# time and the ratio open/closed, as medians of interleaved runs.
#
#     bench/preview_bench.sh [bytes_per_second ...]   (default: 1000000 4000000)
#
# RUNS sets the runs of each kind per rate (default 3), BENCH_TIMEOUT the
# seconds a run may take (default 600). Builds preview_bench in Release into
# build-bench (or BUILD_DIR). Everything runs in a temporary folder removed at
# the end, with the web servers.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
bench=$root/bench
rates=("$@")
[ ${#rates[@]} -gt 0 ] || rates=(1000000 4000000)
runs=${RUNS:-3}
limit=${BENCH_TIMEOUT:-600}
python=python3
[ -x /usr/bin/python3 ] && python=/usr/bin/python3

build=${BUILD_DIR:-$root/build-bench}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELPA_BUILD_TESTS=OFF >/dev/null
ninja -C "$build" preview_bench >/dev/null
program=$build/bench/preview_bench

# shellcheck source=bench/temp_home.sh
. "$bench/temp_home.sh" kelpa-preview-bench
# As the program sets them for itself.
export QT_NO_GLIB=1 TZ=:/etc/localtime

"$python" "$bench/preview_site.py" make "$tmp/site"

declare -A ports
for rate in "${rates[@]}"; do
    port=$(free_port)
    "$python" "$bench/preview_site.py" serve "$tmp/site" "$port" "$rate" &
    servers+=($!)
    ports[$rate]=$port
    answers "http://127.0.0.1:$port/p1.html" || true
done

: >"$tmp/times"
for run in $(seq "$runs"); do
    for rate in "${rates[@]}"; do
        for preview in closed open; do
            work=$tmp/runs/$run/$rate/$preview
            mkdir -p "$work"
            (cd "$work" && write_task "http://127.0.0.1:${ports[$rate]}/index.html")
            switch=()
            [ "$preview" = open ] && switch=(--open)
            "$python" "$bench/measure.py" "$tmp/times" "$rate/$preview" "$work" "$limit" \
                -- "$program" "${switch[@]}" site.tsk
            saved=$(find "$work/mirror" -type f -name '*.png' 2>/dev/null | wc -l)
            [ "$saved" -ge 2 ] || echo "preview_bench: $rate/$preview saved $saved pictures" >&2
        done
    done
    echo "preview_bench: run $run of $runs done" >&2
done

"$python" - "$tmp/times" "${rates[@]}" <<'PY'
import statistics, sys
walls = {}
for line in open(sys.argv[1]):
    label, wall, cpu, status = line.split("\t")
    walls.setdefault(label, []).append(float(wall))
print("%12s %10s %10s %8s" % ("bytes/s", "closed s", "open s", "ratio"))
for rate in sys.argv[2:]:
    closed = statistics.median(walls[rate + "/closed"])
    opened = statistics.median(walls[rate + "/open"])
    print("%12s %10.2f %10.2f %8.2f" % (rate, closed, opened, opened / closed))
PY
