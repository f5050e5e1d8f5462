#!/usr/bin/env bash
# Fuzzes the XML reader (and the save and reload of every tree it accepts) for a while,
# starting from the kept corpus. New finds go to a temporary folder, never into the
# repository; a crash keeps that folder and fails the run.
#   run-fuzz.sh NATIVE_BUILD_DIR [SECONDS]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:?usage: run-fuzz.sh NATIVE_BUILD_DIR [SECONDS]}
seconds=${2:-60}
fuzzer=$build/xml/fuzz/xml_fuzz
corpus=$here/../xml/fuzz/corpus

if [ ! -x "$fuzzer" ]; then
  echo "fuzz xml: FAILED, no fuzz target at $fuzzer (a native clang build makes it)"
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pw-fuzz.XXXXXX")
mkdir -p "$work/new" "$work/artifacts" "$work/save"
# The first folder receives new inputs; the kept corpus is only read.
PW_XML_FUZZ_DIR=$work/save "$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/new" "$corpus" \
  >"$work/fuzz.log" 2>&1
rc=$?

runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -1)
found=$(find "$work/new" -type f | wc -l)
kept=$(find "$corpus" -type f | wc -l)
crashes=$(find "$work/artifacts" -type f | wc -l)
if [ "$rc" -ne 0 ] || [ "$crashes" -ne 0 ]; then
  tail -n 40 "$work/fuzz.log"
  echo "fuzz xml: FAILED (exit $rc) after ${runs:-?} runs; input and log kept in $work"
  exit 1
fi
echo "fuzz xml: OK, ${runs:-?} runs in ${seconds}s from $kept kept inputs, $found new (not kept), 0 crashes"
rm -rf "$work"
