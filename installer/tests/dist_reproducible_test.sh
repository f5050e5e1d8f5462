#!/usr/bin/env bash
# The release in BUILD/dist as anyone could check it, without building it all again:
# - SHA256SUMS lists every shipped file and `sha256sum -c` accepts it;
# - every program and library carries the build's fixed time (PE header, export table) and a
#   correct PE checksum;
# - no shipped file names the folders it was built in;
# - the help file and the installer, made again in another folder with the clock a year on,
#   are the same byte for byte.
# (The whole release built twice from fresh clones and compared: make reproducible.)
#   dist_reproducible_test.sh BUILD SOURCE
set -eu
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd)
dist=$build/dist
fail() { echo "FAIL: $*"; exit 1; }
command -v faketime >/dev/null || fail "faketime is missing (scripts/install-deps.sh installs it)"
# shellcheck source=/dev/null
. "$build/installer/makensis-args.sh"
epoch=$PW_SOURCE_DATE_EPOCH
work=$(mktemp -d "${TMPDIR:-/tmp}/pw-dist-check.XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match build/dist"
listed=$(sed 's/^[0-9a-f]*  //' "$dist/SHA256SUMS" | sort)
shipped=$(printf '%s\n' "${PW_SHIPPED_FILES[@]}" "$PW_INSTALLER_NAME" | sort)
[ "$listed" = "$shipped" ] || fail "SHA256SUMS lists $(echo $listed), not $(echo $shipped)"

le32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }
for name in "${PW_SHIPPED_FILES[@]}"; do
  case $name in *.exe|*.dll) ;; *) continue ;; esac
  file=$dist/$name
  pe=$(le32 "$file" 60)
  stamp=$(le32 "$file" $((pe + 8)))
  [ "$stamp" = "$epoch" ] || fail "$name: PE time stamp $stamp, not the build's $epoch"
  exports=$(i686-w64-mingw32-objdump -p "$file" | sed -n 's/^Time\/Date stamp[[:space:]]*//p')
  if [ -n "$exports" ] && [ $((16#$exports)) != "$epoch" ]; then
    fail "$name: export table time stamp $((16#$exports)), not the build's $epoch"
  fi
  if osslsigncode verify -in "$file" 2>&1 | grep -q "Calculated PE checksum"; then
    fail "$name: wrong PE checksum:" \
         "$(osslsigncode verify -in "$file" 2>&1 | grep checksum | tr '\n' ' ')"
  fi
done

for name in "${PW_SHIPPED_FILES[@]}" "$PW_INSTALLER_NAME"; do
  for folder in "$source" "$build"; do
    ! grep -q -a -F "$folder" "$dist/$name" || fail "$name names the folder $folder"
  done
done

# Made again elsewhere and a year later. File times are left as they are: a real later
# build sees its own files' times, which the build does not ship.
later() { NO_FAKE_STAT=1 FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "+365d" "$@"; }
later cmake -DPAGES_DIR="$source/help/pages" -DPICTURES_DIR="$source/docs/screenshots" \
  -DWORK_DIR="$work/help" -DCHMCMD="$(command -v chmcmd)" \
  -DTIMESTAMPS="$build/help/chm_timestamps" -DSOURCE_DATE_EPOCH="$epoch" \
  -DOUTPUT="$work/pwxhelp.chm" -P "$source/help/build_help.cmake" >"$work/help.log" 2>&1 ||
  fail "the help file could not be made again: $(tail -n 3 "$work/help.log")"
cmp -s "$work/pwxhelp.chm" "$dist/pwxhelp.chm" || fail "the help file made a year later differs" \
  "in $(cmp -l "$work/pwxhelp.chm" "$dist/pwxhelp.chm" | wc -l) bytes"
mkdir "$work/files"
for name in "${PW_SHIPPED_FILES[@]}"; do cp "$dist/$name" "$work/files/"; done
later bash "$source/installer/make-installer.sh" "$build/installer/makensis-args.sh" \
  "$work/files" "$work/$PW_INSTALLER_NAME" >"$work/installer.log" 2>&1 ||
  fail "the installer could not be made again: $(tail -n 3 "$work/installer.log")"
cmp -s "$work/$PW_INSTALLER_NAME" "$dist/$PW_INSTALLER_NAME" ||
  fail "the installer made a year later from copies of the files differs"
echo "ok: SHA256SUMS checks out; fixed time stamps and correct checksums; no build folder named;" \
     "the help file and the installer made again a year later are the same"
