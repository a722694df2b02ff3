#!/usr/bin/env bash
# Builds the project if needed and runs every benchmark, printing its tables.
#
#   scripts/bench.sh [name ...]    e.g. scripts/bench.sh startup pageopen
#
# Every executable named bench_* in build/bin is a benchmark; with no names all
# run, with names given only those whose name contains one of them. A benchmark
# named bench_x11_* needs a real X server with OpenGL and a window manager, as
# users have them: it runs on the xcb platform, on DISPLAY when one is set,
# otherwise on a virtual X server (Xvfb, with Mesa's OpenGL) with openbox. The
# others run on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
# BUILD_DIR picks another build tree.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build}

TEXTBOOK_NEED_XVFB=1 "$root/scripts/deps.sh"
BUILD_DIR=$build "$root/scripts/build.sh" -DUCHEBNIK_BUILD_BENCHMARKS=ON

# With no names wanted, every benchmark is selected.
selected() {
    local name=$1; shift
    [ $# -eq 0 ] && return 0
    for wanted in "$@"; do
        case $name in *"$wanted"*) return 0 ;; esac
    done
    return 1
}

# Runs a command on a fresh virtual X server with a window manager.
on_virtual_x_server() {
    xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" bash -c '
        openbox >/dev/null 2>&1 &
        manager=$!
        sleep 1
        "$@"
        status=$?
        kill $manager
        exit $status' on-x "$@"
}

status=0
found=0
for exe in "$build"/bin/bench_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name=$(basename "$exe")
    selected "$name" "$@" || continue
    found=1
    echo
    echo "=== $name"
    case $name in
    bench_x11_*)
        if [ -n "${DISPLAY:-}" ]; then
            QT_QPA_PLATFORM=xcb "$exe" || status=1
        elif command -v xvfb-run >/dev/null && command -v openbox >/dev/null; then
            on_virtual_x_server env QT_QPA_PLATFORM=xcb "$exe" || status=1
        else
            echo "$name needs an X server: set DISPLAY or install xvfb and openbox (apt-get install xvfb openbox)"
            status=1
        fi
        ;;
    *)
        QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$exe" || status=1
        ;;
    esac
done
if [ $found -eq 0 ]; then
    echo "no benchmark found in $build/bin${*:+ matching: $*}"
    exit 1
fi
exit $status
