#!/usr/bin/env bash
# Builds the program and starts it on the bundled textbook: the program reads
# its pages from Data/uch under its current directory. Only the program and
# its page view module are built, not the tests or benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Нет дисплея: учебник — программа с окнами; запустите его в графическом сеансе (или под xvfb-run)." >&2
    echo "No display: the textbook is a desktop program; run it in a graphical session (or under xvfb-run)." >&2
    exit 1
fi
"$root/scripts/build.sh" -- Project1 pageview_webengine
cd "$root/textbook"
exec "$build/bin/Project1"
