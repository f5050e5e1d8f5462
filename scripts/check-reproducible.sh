#!/usr/bin/env bash
# Builds the release of one commit twice, each time in a fresh clone, in folders of other
# names, with the clock a year apart and SOURCE_DATE_EPOCH the same (the commit's time), and
# compares the two build/dist folders byte for byte. Ends with 0 when they are the same, 1
# with the files that differ.
#   check-reproducible.sh [COMMIT (HEAD)]
# JOBS sets the parallel jobs of each build; KEEP=1 keeps the two clones and their logs.
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")
jobs=${JOBS:-$(nproc)}
epoch=$(git -C "$root" log -1 --format=%ct "$commit")
command -v faketime >/dev/null || "$here/install-deps.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/pw-reproducible.XXXXXX")
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

# build NAME CLOCK: clone the commit into $work/NAME and make its release there, the clock
# moved by CLOCK (faketime's offset). File times stay the real ones, as a build sees them.
build() {
  local dir=$work/$1 clock=$2 log=$work/$(basename "$1").log
  mkdir -p "$(dirname "$dir")"
  git clone --quiet --no-checkout "$root" "$dir"
  git -C "$dir" checkout --quiet "$commit"
  echo "reproducible: building $(git -C "$dir" log -1 --format='%h %ci' "$commit") in $dir" \
       "(clock $(faketime -f "$clock" date -u '+%F %T'))"
  if ! (cd "$dir" && SOURCE_DATE_EPOCH=$epoch NO_FAKE_STAT=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
        faketime -f "$clock" make dist JOBS="$jobs") >"$log" 2>&1; then
    tail -n 20 "$log"
    echo "reproducible: the build in $dir failed (see $log)" >&2
    exit 1
  fi
}
build first "+0d"
build "other/folder-of-the-second-build" "+365d"

a=$work/first/build/dist b=$work/other/folder-of-the-second-build/build/dist
list() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }
status=0
if ! diff <(list "$a") <(list "$b") >"$work/names.diff"; then
  echo "reproducible: the two builds ship different files:"
  cat "$work/names.diff"
  status=1
fi
same=0
while read -r name; do
  [ -f "$b/$name" ] || continue
  if cmp -s "$a/$name" "$b/$name"; then
    same=$((same + 1))
  else
    echo "reproducible: $name differs in $(cmp -l "$a/$name" "$b/$name" 2>/dev/null | wc -l)" \
         "bytes ($(stat -c %s "$a/$name") and $(stat -c %s "$b/$name") bytes long)"
    status=1
  fi
done < <(list "$a")
if [ $status = 0 ]; then
  echo "reproducible: $same files the same byte for byte in both builds of ${commit:0:12}"
  (cd "$a" && [ ! -f SHA256SUMS ] || sha256sum --quiet -c SHA256SUMS) || status=1
fi
exit $status
