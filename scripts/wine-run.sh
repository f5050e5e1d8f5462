#!/usr/bin/env bash
# Runs one Windows program under Wine in a prefix of its own, cloned from a template
# prefix, so that parallel test programs never see each other's registry.
#   wine-run.sh PROGRAM.exe [ARGS...]
# Environment: PW_WINE_ROOT (where the templates live; default build/wine of the
# project), PW_WINE_ARCH (win32, a 32-bit Windows, the default; win64, a 64-bit Windows
# where the program runs under WoW64), PW_WINE_SCREEN=1 (run on an Xvfb display instead of
# the null driver; PW_WINE_SCREEN_SIZE its size, 1024x768x24 unless set), PW_KEEP_PREFIX=1
# (leave the clone behind and print its path), PW_WINE_CLONE=DIR (make the clone there,
# anew, and leave it behind).
# Nothing outlives the run: the clone, its wineserver and the Xvfb go when the program ends,
# on a signal, and also when this script is killed outright (a ctest time-out), through a
# guard that sees the script's end.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=${PW_WINE_ROOT:-$here/../build/wine}
mkdir -p "$root"
root=$(cd "$root" && pwd)
arch=${PW_WINE_ARCH:-win32}
"$here/wine-template.sh" "$root" "$arch" || exit 1
template=$root/template-$arch

if [ -n "${PW_WINE_CLONE:-}" ]; then
  clone=$PW_WINE_CLONE
  "$here/wine-prefix-clean.sh" "$clone" 7>&- 2>/dev/null
  rm -rf "$clone"
  mkdir -p "$clone" || exit 1
  clone=$(cd "$clone" && pwd)
  touch "$clone/.keep"
else
  clone=$(mktemp -d "$root/run.XXXXXX")
  [ "${PW_KEEP_PREFIX:-0}" = 1 ] && touch "$clone/.keep"
fi
# The guard runs in a session of its own, no child of this script, and waits for the end of
# a pipe that only this script holds: however the script ends, the guard cleans up after it.
# Every child started here closes that pipe (7>&-), or it would keep the guard waiting.
mkfifo "$clone/.guard"
( setsid "$here/wine-prefix-clean.sh" --after-eof "$clone" <"$clone/.guard" >/dev/null 2>&1 & )
exec 7>"$clone/.guard"
rm -f "$clone/.guard"
# The server is persistent (-p): the clean-up ends it, with anything still running.
trap '"$here/wine-prefix-clean.sh" "$clone" 7>&-' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Wine and the programs under test may write any file in place (the registry, win.ini);
# through a hard link that would change the template for every later run. Only the
# binaries, which nothing writes, stay shared; every other file is the clone's own copy.
shared='.*\.\(dll\|exe\|drv\|sys\|vxd\|ocx\|acm\|cpl\|tlb\|ds\|nls\|ax\|msstyles\|ttf\|ttc\|fon\)'
cp -al "$template/." "$clone/"
(cd "$template" && find . -type f ! -iregex "$shared" -print0 |
  xargs -0 -r cp -a --parents --remove-destination -t "$clone") || exit 1

export WINEPREFIX=$clone WINEDEBUG=${WINEDEBUG:--all}
# The Windows user the template was made for: Wine takes %USERNAME% and %USERPROFILE% from it.
USER=$(cat "$template/.user") || exit 1
export USER
# Start menu entries that programs make (the installer's) stay inside the prefix: no menu
# entries on the host's desktop.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d"
# Glyph advances from the fonts' own hinting, as Windows GDI lays text out; FreeType's
# default rounds the unhinted widths and makes small text wider than on Windows.
export FREETYPE_PROPERTIES=${FREETYPE_PROPERTIES:-truetype:interpreter-version=35}
if [ "${PW_WINE_SCREEN:-0}" = 1 ]; then
  screen=${PW_WINE_SCREEN_SIZE:-1024x768x24}
  exec 9< <(exec 7>&-; Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp 2>/dev/null &
            echo "pid $!")
  read -r _ xvfb_pid <&9
  echo "$xvfb_pid" >"$clone/.xvfb.pid"
  # Xvfb prints the display once it accepts clients; no number means it never will.
  if ! read -r -t 30 disp <&9 || [ -z "$disp" ]; then
    echo "wine-run: Xvfb did not come up with a display" >&2
    exit 1
  fi
  exec 9<&-
  export DISPLAY=:$disp
  # Before any Wine process starts: the first one fixes the desktop's display driver.
  sed -i '/^"Graphics"="null"$/d' "$clone/user.reg"
fi

wineserver -p 7>&-
# In the background, so that a signal is handled at once, not when the program ends.
wine "$@" 7>&- &
wait $!
rc=$?
[ -f "$clone/.keep" ] && echo "prefix kept: $clone" >&2
exit $rc
