#!/usr/bin/env bash
# Makes the installer from a folder holding the shipped files, as the build does. makensis
# keeps each file's modification time for the installation: it is given copies dated with
# the build's fixed time (SOURCE_DATE_EPOCH), so that the same files make the same installer
# whenever and wherever they were built, and installed files carry the release's date.
#   make-installer.sh ARGS_FILE FROM OUTFILE [makensis option...]
# ARGS_FILE is the build's installer/makensis-args.sh (how the build runs makensis).
set -eu
if [ $# -lt 3 ]; then
  echo "usage: make-installer.sh ARGS_FILE FROM OUTFILE [makensis option...]" >&2
  exit 2
fi
args=$1 from=$2 outfile=$3
shift 3
# shellcheck source=/dev/null
. "$args"
payload=$(mktemp -d "${TMPDIR:-/tmp}/pw-installer-payload.XXXXXX")
trap 'rm -rf "$payload"' EXIT
for name in "${PW_SHIPPED_FILES[@]}"; do
  cp "$from/$name" "$payload/$name"
  touch -d "@$PW_SOURCE_DATE_EPOCH" "$payload/$name"
done
"${PW_MAKENSIS[@]}" "$@" -DPW_DIST="$payload" -DPW_OUTFILE="$outfile" "$PW_NSIS_SCRIPT"
