#!/usr/bin/env bash
# Makes sure the Debian packages the project needs are installed. As root it
# installs the missing ones with apt-get; otherwise it prints the exact
# install line and stops.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
    qt6-webengine-dev qt6-pdf-dev qt6-svg-dev libqt6svg6 libgl-dev
    fonts-liberation2
    qt6-translations-l10n
)
# The tests queue input the way the platform does (Qt's platform headers), so
# they can tell whether a wait lets the user's input through.
packages+=(qt6-base-private-dev)
# The windows' sans-serif UI face with Cyrillic letters: with the Liberation
# fonts alone, fontconfig answers every generic family with Liberation Mono.
packages+=(fonts-dejavu-core)
# The search through the book's text: SQLite's full-text engine and the
# Snowball stemmer.
packages+=(libsqlite3-dev libstemmer-dev)
# Printouts: the sheets' headings laid over the engine's PDF of a page.
packages+=(libqpdf-dev)
# The default build configures the tests too (the run command's build among
# them), and the desktop tests link the X client library and its test
# extension: without these the configure step stops.
packages+=(libxcb1-dev libxcb-xtest0-dev)
# The benchmarks need an X server (a virtual one on machines without a screen)
# with OpenGL, as users have it (Mesa's software renderer where there is no
# GPU) and a window manager, and the X client libraries they watch it and
# click with.
[ "${TEXTBOOK_NEED_XVFB:-0}" = 1 ] && packages+=(xvfb xauth openbox libxcb1-dev libxcb-xtest0-dev libgl1-mesa-dri libglx-mesa0)
# The desktop tests run the windows on a virtual X server under a window
# manager.
[ "${TEXTBOOK_NEED_DESKTOP:-0}" = 1 ] && packages+=(xvfb xauth openbox)
# Building the Debian package and checking it with Debian's own tools.
[ "${TEXTBOOK_NEED_PACKAGING:-0}" = 1 ] && packages+=(dpkg-dev fakeroot file lintian desktop-file-utils appstream)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Waits for another installation running at the same moment.
    apt-get -o DPkg::Lock::Timeout=600 update -q
    apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
else
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
fi
