#!/usr/bin/env bash
# The Windows test runner itself: a program that writes into its prefix's files in place
# leaves the template as it was, and a run stopped by a signal or killed outright (as a
# ctest time-out kills) leaves no clone, no wineserver, no Wine program and no Xvfb behind.
#   wine_run_test.sh PREFIX_WRITER.exe
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=$here/../wine-run.sh
program=${1:?usage: wine_run_test.sh PREFIX_WRITER.exe}
root=${PW_WINE_ROOT:-$here/../../build/wine}
"$here/../wine-template.sh" "$root" || exit 1
root=$(cd "$root" && pwd)
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Processes whose environment names the prefix: its wineserver, its programs, its Xvfb.
users_of() { grep -lzxF "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | wc -l; }
template_sums() {
  md5sum "$root/template-win32/system.reg" "$root/template-win32/drive_c/windows/win.ini" | cut -d' ' -f1
}

# Writes in place into the clone's system.reg and win.ini.
before=$(template_sums)
out=$(PW_WINE_ROOT=$root "$run" "$program" write) || fail "prefix_writer write: exit $?"
clone=$(printf '%s\n' "$out" | tr -d '\r' | tail -n 1)
[ "$(template_sums)" = "$before" ] || fail "writing into a clone changed the template"
[ -n "$clone" ] && [ ! -e "$clone" ] || fail "clone '$clone' left behind after a normal run"

for how in TERM KILL; do
  marker=$(mktemp -u "${TMPDIR:-/tmp}/pw-runner-test.XXXXXX")
  # A group of its own, which the KILL case ends at once, as ctest ends a test that ran out of time.
  PW_WINE_ROOT=$root PW_WINE_SCREEN=1 setsid "$run" "$program" wait "$marker" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    [ -s "$marker" ] && break
    sleep 0.1
  done
  if [ ! -s "$marker" ]; then
    fail "$how: the program never started"
    kill -KILL -- "-$pid" 2>/dev/null
    continue
  fi
  clone=$(tr -d '\r' <"$marker" | head -n 1)
  rm -f "$marker"
  xvfb=$(cat "$clone/.xvfb.pid" 2>/dev/null)
  [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null || fail "$how: no Xvfb seen while the program ran"
  [ "$(users_of "$clone")" -ge 2 ] || fail "$how: no wineserver and program seen while it ran"
  if [ "$how" = KILL ]; then
    kill -KILL -- "-$pid"
  else
    kill -TERM "$pid"
  fi
  wait "$pid" 2>/dev/null
  for _ in $(seq 300); do
    [ ! -e "$clone" ] && [ "$(users_of "$clone")" -eq 0 ] && ! kill -0 "$xvfb" 2>/dev/null && break
    sleep 0.1
  done
  [ ! -e "$clone" ] || fail "$how: clone $clone left behind"
  [ "$(users_of "$clone")" -eq 0 ] || fail "$how: processes of the prefix left behind"
  ! kill -0 "$xvfb" 2>/dev/null || fail "$how: Xvfb $xvfb left behind"
done

[ "$failures" -eq 0 ] && echo "wine-run: OK (in-place writes, TERM, KILL)"
exit "$failures"
