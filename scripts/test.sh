#!/usr/bin/env bash
# Builds the project and runs every test headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" -DUCHEBNIK_WARNINGS_AS_ERRORS=ON -DUCHEBNIK_BUILD_TESTS=ON
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
