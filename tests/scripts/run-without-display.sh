#!/usr/bin/env bash
# The run command without any display: it must say so in Russian and stop before it
# builds anything.
#
#   run-without-display.sh project-folder
set -uo pipefail
root=$1
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM BUILD_DIR="$build" \
    bash "$root/scripts/run.sh" 2>&1)
status=$?
if [ $status -eq 0 ]; then
    echo "FAIL: the run command succeeded without a display"
    exit 1
fi
if ! grep -q "^Нет дисплея" <<<"$output"; then
    echo "FAIL: the run command did not say that there is no display:"
    echo "$output"
    exit 1
fi
if [ -n "$(ls -A "$build")" ]; then
    echo "FAIL: the run command built before it looked for a display"
    exit 1
fi
echo "PASS: the run command stops at once without a display"
