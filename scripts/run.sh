#!/usr/bin/env bash
# Builds the program and starts it on the bundled textbook: the program reads
# its pages from Data/uch under its current directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: the textbook is a desktop program; run it in a graphical session (or under xvfb-run)." >&2
    exit 1
fi
cd "$root/textbook"
exec "$root/build/bin/Project1"
