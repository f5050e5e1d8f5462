#!/usr/bin/env bash
# Ends what a run of wine-run.sh left in its cloned prefix: the prefix's wineserver and
# every program of it, the Xvfb of the run, and the clone itself (unless it holds .keep).
# Safe to run twice.
#   wine-prefix-clean.sh [--after-eof] CLONE
# --after-eof: first wait for the end of standard input (the run's guard pipe).
set -u
if [ "${1:-}" = --after-eof ]; then
  shift
  cat >/dev/null
fi
clone=${1:?usage: wine-prefix-clean.sh [--after-eof] CLONE}
[ -d "$clone" ] || exit 0
clone=$(cd "$clone" && pwd)  # Wine finds a prefix's server by its absolute path only
export WINEPREFIX=$clone WINEDEBUG=-all
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
if [ -f "$clone/.xvfb.pid" ]; then
  kill "$(cat "$clone/.xvfb.pid")" 2>/dev/null
  rm -f "$clone/.xvfb.pid"  # never again: the number may go to another process
fi
[ -f "$clone/.keep" ] || rm -rf "$clone"
exit 0
