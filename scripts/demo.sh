#!/usr/bin/env bash
# The demo: builds a simulated PC in BUILD/demo and plays the story in it (pwdemo): Palm
# Desktop out of the box, the installer run silently, Tasks through the dispatcher, then the
# setup dialog driven as a user would, a HotSync of all four applications, the
# configuration program at work (its pages photographed into BUILD/demo/), and the
# uninstaller putting Palm Desktop's conduits back. It runs in a 64-bit Windows, as users
# do, in a Wine prefix of its own (BUILD/demo/wine) with the fonts of the test prefixes; the
# simulated PC lives in that prefix's C: drive and stays behind for a look.
#   demo.sh BUILD
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?usage: demo.sh BUILD}" && pwd)
demo=$build/testbed/bin/pwdemo.exe
[ -f "$demo" ] || { echo "no $demo: build first" >&2; exit 1; }
mkdir -p "$build/demo"
export PW_WINE_ROOT=${PW_WINE_ROOT:-$build/wine}
export PW_WINE_ARCH=${PW_WINE_ARCH:-win64}
export PW_WINE_CLONE=$build/demo/wine
driver=$build/setupapp/tests/pwx_uidriver.exe
# The configuration program's driver, for the step that sets the run order through it.
# With it the demo runs on an Xvfb display (wine-run.sh starts one), where the
# configuration program's pages are photographed into BUILD/demo/.
if [ -f "$build/configapp/tests/pwl_uidriver.exe" ]; then
  export PW_DEMO_CONFIG_DRIVER=$build/configapp/tests/pwl_uidriver.exe
  export PW_WINE_SCREEN=1
fi
installer=$(ls "$build"/dist/PairwellEx-*-setup.exe 2>/dev/null | head -n 1)
if [ -f "$driver" ] && [ -n "$installer" ]; then
  "$here/wine-run.sh" "$demo" "$build/demo" "$driver" "$installer"
elif [ -f "$driver" ]; then
  "$here/wine-run.sh" "$demo" "$build/demo" "$driver"
else
  "$here/wine-run.sh" "$demo" "$build/demo"
fi
