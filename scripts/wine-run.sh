#!/usr/bin/env bash
# Runs one Windows program under 32-bit Wine in a prefix of its own, cloned from a
# template prefix, so that parallel test programs never see each other's registry.
#   wine-run.sh PROGRAM.exe [ARGS...]
# Environment: PW_WINE_ROOT (where the template lives; default build/wine of the
# project), PW_WINE_SCREEN=1 (run on an Xvfb display instead of the null driver),
# PW_KEEP_PREFIX=1 (leave the clone behind and print its path).
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${PW_WINE_ROOT:-$here/../build/wine}
mkdir -p "$root"
root=$(cd "$root" && pwd)
"$here/wine-template.sh" "$root" || exit 1

clone=$(mktemp -d "$root/run.XXXXXX")
cp -al "$root/template/." "$clone/"
# The registry files are rewritten by the server: give the clone copies of its own.
for f in system.reg user.reg userdef.reg; do
  rm -f "$clone/$f"; cp "$root/template/$f" "$clone/$f"
done

export WINEPREFIX=$clone WINEDEBUG=${WINEDEBUG:--all}
# Glyph advances from the fonts' own hinting, as Windows GDI lays text out; FreeType's
# default rounds the unhinted widths and makes small text wider than on Windows.
export FREETYPE_PROPERTIES=${FREETYPE_PROPERTIES:-truetype:interpreter-version=35}
xvfb_pid=
if [ "${PW_WINE_SCREEN:-0}" = 1 ]; then
  exec 9< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb_pid <&9
  read -r disp <&9
  export DISPLAY=:$disp
  # Before any Wine process starts: the first one fixes the desktop's display driver.
  sed -i '/^"Graphics"="null"$/d' "$clone/user.reg"
fi

wineserver -p
wine "$@"
rc=$?
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
if [ "${PW_KEEP_PREFIX:-0}" = 1 ]; then
  echo "prefix kept: $clone" >&2
else
  rm -rf "$clone"
fi
exit $rc
