#!/usr/bin/env bash
# Runs every benchmark program and prints its figures; stops at the first build that fails.
#   bench.sh CROSS_BUILD NATIVE_BUILD
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cross=$1 native=$2
# The native benchmark wants an optimised build without sanitizers.
fast=$native-release
cmake -S "$here/.." -B "$fast" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang >/dev/null
cmake --build "$fast" -j "$(nproc)" --target bench_xml >/dev/null
"$fast/bench/xml/bench_xml"
for b in "$cross"/bench/xml/bench_xml.exe "$cross"/bench/dispatch/bench_dispatch.exe \
    "$cross"/bench/soak/bench_soak.exe \
    "$cross"/bench/registration/bench_registration.exe \
    "$cross"/bench/skin_region/bench_skin_region.exe "$cross"/bench/installer/bench_installer.exe \
    "$cross"/bench/options_pages/bench_options_pages.exe "$cross"/bench/config/bench_config.exe \
    "$cross"/bench/config_pages/bench_config_pages.exe; do
  [ -f "$b" ] || { echo "bench: no $b: build first" >&2; exit 1; }
  echo "== $(basename "$b")"
  PW_WINE_ROOT=$cross/wine "$here/wine-run.sh" "$b"
done
