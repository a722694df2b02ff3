#!/usr/bin/env bash
# Builds the Debian package in a Release build tree of its own (build-package/,
# the CMake preset "package") and checks it with Debian's tools: the menu
# entry (desktop-file-validate prints nothing), the AppStream data
# (appstreamcli validate --no-net), the package as a whole (lintian: no
# error), and the hardening of its binaries.
#
#   scripts/package-check.sh        the package lands in build-package/
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-package

TEXTBOOK_NEED_PACKAGING=1 "$root/scripts/deps.sh"
cd "$root"
cmake --preset package
cmake --build --preset package -j"$(nproc)"
rm -f "$build"/*.deb
cpack --preset package
deb=$(ls "$build"/*.deb)

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
status=0
fail() { echo "FAIL: $*"; status=1; }

echo "== desktop-file-validate"
for entry in "$contents"/usr/share/applications/*.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1) || true
    [ -z "$report" ] || fail "$report"
done

echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml || fail "AppStream data"

echo "== lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

echo "== package fields and binaries"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "section is not education"
[[ $(dpkg-deb -f "$deb" Depends) == *libqt6webenginecore6* ]] || fail "dependencies not found from the binaries"
while IFS= read -r -d '' binary; do
    kind=$(file -b "$binary")
    [[ $kind == ELF* ]] || continue
    name=${binary#"$contents"}
    segments=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary")
    symbols=$(readelf -W --dyn-syms "$binary")
    [[ $kind == *", stripped"* ]] || fail "$name is not stripped"
    [[ $segments == *GNU_RELRO* ]] || fail "$name has no read-only relocations"
    [[ $dynamic == *BIND_NOW* ]] || fail "$name does not bind at start-up"
    [[ $symbols == *__stack_chk_fail* ]] || fail "$name has no stack protector"
done < <(find "$contents" -type f -print0)
[[ $(file -b "$contents"/usr/lib/*/Project1) == *"pie executable"* ]] || fail "Project1 is not position independent"

[ $status -eq 0 ] && echo "package $(basename "$deb"): all checks passed"
exit $status
