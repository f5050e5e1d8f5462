#!/usr/bin/env bash
# The demo: builds a simulated PC in BUILD/demo and plays a HotSync in it (pwdemo), in a
# Wine prefix of its own. The simulated PC stays behind for a look.
#   demo.sh BUILD
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?usage: demo.sh BUILD}" && pwd)
demo=$build/testbed/bin/pwdemo.exe
[ -f "$demo" ] || { echo "no $demo: build first" >&2; exit 1; }
mkdir -p "$build/demo"
# Inside Wine the Unix path /x/y is Z:\x\y.
folder="Z:${build//\//\\}\\demo"
export PW_WINE_ROOT=${PW_WINE_ROOT:-$build/wine}
"$here/wine-run.sh" "$demo" "$folder"
