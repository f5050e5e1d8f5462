#!/usr/bin/env bash
# Makes the template Wine prefixes once (headless: null graphics driver, no Mono or Gecko
# installers, the fonts of wine-fonts.sh), one for each Windows asked for: win32, a 32-bit
# Windows (the default), and win64, a 64-bit Windows where 32-bit programs run under WoW64.
# Both at once when both are asked for. Safe to call from many processes at once.
#   wine-template.sh ROOT [win32|win64 ...]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$1
shift
[ $# -gt 0 ] || set -- win32
mkdir -p "$root"
root=$(cd "$root" && pwd)  # Wine wants an absolute prefix path
# The Windows user of every prefix: a person, as on a user's PC. Wine names the profile folder
# (C:\users\NAME) and %USERNAME% after $USER; wine-run.sh reads the name from the template.
windows_user=Anna

make_template() {
  local arch=$1 template=$root/template-$1
  exec 8>"$template.lock"
  flock 8
  # The stamp is a checksum of the scripts that made the template: a changed script makes it anew.
  local stamp
  stamp=$(cat "$here/wine-template.sh" "$here/wine-fonts.sh" | cksum)
  [ "$(cat "$template/.ready" 2>/dev/null)" = "$stamp" ] && return 0
  rm -rf "$template"
  export WINEARCH=$arch WINEPREFIX=$template WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export USER=$windows_user
  wineboot -i >/dev/null 2>&1 || { echo "wineboot failed for $arch" >&2; return 1; }
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  "$here/wine-fonts.sh" || return 1
  wineserver -w
  echo "$windows_user" >"$template/.user"
  echo "$stamp" >"$template/.ready"
}

for arch in "$@"; do
  case $arch in
    win32 | win64) ;;
    *) echo "wine-template: unknown Windows '$arch' (win32 or win64)" >&2; exit 2 ;;
  esac
done
pids=()
for arch in "$@"; do
  (make_template "$arch") &
  pids+=($!)
done
rc=0
for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
exit $rc
