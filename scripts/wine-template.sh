#!/usr/bin/env bash
# Makes the template Wine prefix once (headless: null graphics driver, no Mono or
# Gecko installers, the fonts of wine-fonts.sh). Safe to call from many processes at once.
#   wine-template.sh ROOT
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$1
mkdir -p "$root"
root=$(cd "$root" && pwd)  # Wine wants an absolute prefix path
exec 8>"$root/template.lock"
flock 8
# The stamp is a checksum of the scripts that made the template: a changed script makes it anew.
stamp=$(cat "$here/wine-template.sh" "$here/wine-fonts.sh" | cksum)
if [ "$(cat "$root/template/.ready" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$root/template"
  export WINEARCH=win32 WINEPREFIX=$root/template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  "$here/wine-fonts.sh" || exit 1
  wineserver -w
  echo "$stamp" >"$root/template/.ready"
fi
