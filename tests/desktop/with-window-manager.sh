#!/usr/bin/env bash
# Runs a command on a private virtual X server managed by openbox, then stops
# both. The server picks a free display number itself (-displayfd), so any
# number of these runs can share a machine. Openbox gets a home folder of its
# own, so nothing it writes reaches the caller's.
#
#   with-window-manager.sh command [argument ...]
set -euo pipefail

for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: install it with apt-get install xvfb openbox" >&2
        exit 1
    fi
done

work=$(mktemp -d)
server=
manager=
stop() {
    [ -n "$manager" ] && kill "$manager" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/server.log" &
server=$!
for _ in $(seq 300); do
    grep -q . "$work/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
number=$(head -n1 "$work/display" 2>/dev/null || true)
if [ -z "$number" ]; then
    echo "the virtual X server did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
export DISPLAY=:$number

mkdir -p "$work/home"
HOME=$work/home XDG_CONFIG_HOME= XDG_CACHE_HOME= XDG_DATA_HOME= XDG_STATE_HOME= \
    openbox --sm-disable >"$work/manager.log" 2>&1 &
manager=$!

# The command itself waits until the window manager has taken the screen.
status=0
"$@" || status=$?
exit $status
