# Sourced by the benches that mirror sites served on 127.0.0.1, after
# `python` is set: makes the temporary folder $tmp (named after $1), removed
# at the end with the web servers whose ids the bench adds to `servers`, and
# keeps the program's home and desktop folders inside it, offscreen.

tmp=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
servers=()
cleanup()
{
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The program's drive C: is the home folder: keep it and the desktop services
# inside the temporary folder.
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share XDG_CONFIG_HOME=$tmp/home/.config
export XDG_CACHE_HOME=$tmp/home/.cache XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

free_port()
{
    "$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Waits at most ten seconds for the web server of URL $1 to answer it; false
# when it does not.
answers()
{
    for _ in $(seq 100); do
        "$python" -c "import urllib.request as u; u.urlopen('$1', timeout=1)" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Writes KELPA.INI and site.tsk into the current folder: a run that mirrors
# the site of start page $1 into "mirror".
write_task()
{
    printf 'Language=english\r\n' >KELPA.INI
    printf '%s\r\n' "TaskURL=$1" "Time=60 min" "Depth=0" "RestHome=1" "LocalBrowsing=1" \
        "SubDirectories=1" "SaveHTML=1" "Directory=mirror" >site.tsk
}
