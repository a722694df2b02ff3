#!/usr/bin/env bash
# Builds the project and runs every test: most of them headless (the offscreen
# platform), the desktop ones each on a private virtual X server under openbox
# (tests/desktop/with-window-manager.sh starts both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
TEXTBOOK_NEED_DESKTOP=1 "$root/scripts/build.sh" -DUCHEBNIK_WARNINGS_AS_ERRORS=ON -DUCHEBNIK_BUILD_TESTS=ON
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
