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
# The book's terms are read from its pages with libxml2's HTML parser.
packages+=(libxml2-dev)
# The page view's network test lays out a network of its own (iproute2).
packages+=(iproute2)
# Reading the page aloud: Qt TextToSpeech with its speech-dispatcher plugin,
# speech-dispatcher and its espeak-ng voice; the tests check pronunciation
# through espeak-ng's phonemes.
packages+=(qt6-speech-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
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
[ "${TEXTBOOK_NEED_XVFB:-0}" = 1 ] && packages+=(xvfb xauth openbox libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev libgl1-mesa-dri libglx-mesa0)
# The desktop tests run the windows on a virtual X server under a window
# manager.
[ "${TEXTBOOK_NEED_DESKTOP:-0}" = 1 ] && packages+=(xvfb xauth openbox)
# They give the program a session bus of their own (dbus-daemon), or none; in
# the run without one, dbus-launch (dbus-x11, on most desktops) is what
# libdbus would start a bus with, were the program to let it.
[ "${TEXTBOOK_NEED_DESKTOP:-0}" = 1 ] && packages+=(dbus-daemon dbus-x11)
# The screen reader tests read the windows through AT-SPI, the desktop's
# accessibility bus, with its own client library from Python.
[ "${TEXTBOOK_NEED_DESKTOP:-0}" = 1 ] && packages+=(at-spi2-core python3-gi gir1.2-atspi-2.0)
# The reading-aloud desktop test plays into a sound server of its own with a
# sink that goes nowhere.
[ "${TEXTBOOK_NEED_DESKTOP:-0}" = 1 ] && packages+=(pulseaudio)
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
