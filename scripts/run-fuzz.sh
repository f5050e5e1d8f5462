#!/usr/bin/env bash
# Fuzzes, each for the same while and starting from its kept corpus, the XML reader (and
# the save and reload of every tree it accepts) and the saved-registrations parser (and the
# format and reparse of every file it accepts). New finds go to a temporary folder, never
# into the repository; a crash keeps that folder and fails the run.
#   run-fuzz.sh NATIVE_BUILD_DIR [SECONDS]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-fuzz.sh NATIVE_BUILD_DIR [SECONDS]}
seconds=${2:-60}

# fuzz_one NAME FUZZER CORPUS MAX_LEN
fuzz_one() {
  local name=$1 fuzzer=$2 corpus=$3 max_len=$4
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz $name: FAILED, no fuzz target at $fuzzer (a native clang build makes it)"
    return 1
  fi
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/pw-fuzz.XXXXXX")
  mkdir -p "$work/new" "$work/artifacts" "$work/save"
  # The first folder receives new inputs; the kept corpus is only read.
  PW_XML_FUZZ_DIR=$work/save "$fuzzer" -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/new" "$corpus" \
    >"$work/fuzz.log" 2>&1
  local rc=$?
  local runs found kept crashes
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -1)
  found=$(find "$work/new" -type f | wc -l)
  kept=$(find "$corpus" -type f | wc -l)
  crashes=$(find "$work/artifacts" -type f | wc -l)
  if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    tail -n 40 "$work/fuzz.log"
    echo "fuzz $name: FAILED (exit $rc) after ${runs:-?} runs; input and log kept in $work"
    return 1
  fi
  echo "fuzz $name: OK, ${runs:-?} runs in ${seconds}s from $kept kept inputs, $found new (not kept), 0 crashes"
  rm -rf "$work"
}

status=0
fuzz_one xml "$build/xml/fuzz/xml_fuzz" "$here/../xml/fuzz/corpus" 8192 || status=1
fuzz_one saved-registrations "$build/setupapp/regtool/fuzz/saved_registrations_fuzz" \
  "$here/../setupapp/regtool/fuzz/corpus" 4096 || status=1
exit $status
