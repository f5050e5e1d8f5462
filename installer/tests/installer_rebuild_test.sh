#!/usr/bin/env bash
# The installer is made again when a file it ships changes: with the help file made newer
# than the installer (its content untouched), the build must find the installer out of
# date, or `make dist` after an edit of the help would ship the old help beside the new.
#   installer_rebuild_test.sh BUILD INSTALLER_MAKEFILE INSTALLER SHIPPED_FILE
set -eu
build=$1 makefile=$2 installer=$3 shipped=$4
for f in "$installer" "$shipped"; do
  [ -f "$f" ] || { echo "FAIL: $f is missing: build first"; exit 1; }
done
cd "$build"
# The generated makefile names its targets relative to the build folder.
target=$(realpath --relative-to="$build" "$installer")
# Asked as make asks itself: 0 up to date, 1 out of date, 2 the question could not be asked.
question() { set +e; make -q -f "$makefile" "$target" >/dev/null 2>&1; echo $?; set -e; }
before=$(question)
[ "$before" = 0 ] || { echo "FAIL: the installer is not up to date before the test ($before)"; exit 1; }

saved=$(mktemp)
trap 'touch -r "$saved" "$shipped"; rm -f "$saved"' EXIT
touch -r "$shipped" "$saved"
touch -d "@$(( $(stat -c %Y "$installer") + 10 ))" "$shipped"
after=$(question)
if [ "$after" != 1 ]; then
  echo "FAIL: $shipped changed, but the installer counts as up to date ($after)"
  exit 1
fi
echo "ok: a newer $(basename "$shipped") makes the installer out of date"
