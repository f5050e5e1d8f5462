#!/usr/bin/env bash
# Makes the template Wine prefix once (headless: null graphics driver, no Mono or
# Gecko installers). Safe to call from many processes at once.
#   wine-template.sh ROOT
set -u
root=$1
mkdir -p "$root"
root=$(cd "$root" && pwd)  # Wine wants an absolute prefix path
exec 8>"$root/template.lock"
flock 8
if [ ! -f "$root/template/.ready" ]; then
  rm -rf "$root/template"
  export WINEARCH=win32 WINEPREFIX=$root/template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; exit 1; }
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -w
  touch "$root/template/.ready"
fi
