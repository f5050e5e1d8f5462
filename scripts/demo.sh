#!/usr/bin/env bash
# The demo: builds a simulated PC in BUILD/demo and plays the story in it (pwdemo): Palm
# Desktop out of the box, the installer run silently, Tasks through the dispatcher, then the
# setup dialog driven as a user would, a HotSync of all four applications, the
# configuration program started as a user would (its pages photographed into BUILD/demo/),
# and the uninstaller putting Palm Desktop's conduits back. It runs in a Wine prefix of its
# own, on an Xvfb display when the screenshots are taken, with the fonts of the test
# prefix; the simulated PC stays behind for a look.
#   demo.sh BUILD
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?usage: demo.sh BUILD}" && pwd)
demo=$build/testbed/bin/pwdemo.exe
[ -f "$demo" ] || { echo "no $demo: build first" >&2; exit 1; }
mkdir -p "$build/demo"
export PW_WINE_ROOT=${PW_WINE_ROOT:-$build/wine}
driver=$build/setupapp/tests/pwx_uidriver.exe
installer=$(ls "$build"/dist/PairwellEx-*-setup.exe 2>/dev/null | head -n 1)
config_driver=$build/configapp/tests/pwl_uidriver.exe
if [ -f "$driver" ] && [ -f "$config_driver" ]; then
  # The screenshots need a real display.
  PW_WINE_SCREEN=1 "$here/wine-run.sh" "$demo" "$build/demo" "$driver" "${installer:--}" \
    "$config_driver"
elif [ -f "$driver" ] && [ -n "$installer" ]; then
  "$here/wine-run.sh" "$demo" "$build/demo" "$driver" "$installer"
elif [ -f "$driver" ]; then
  "$here/wine-run.sh" "$demo" "$build/demo" "$driver"
else
  "$here/wine-run.sh" "$demo" "$build/demo"
fi
