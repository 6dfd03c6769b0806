#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds-per-target]
#
# Any crash or sanitizer report makes the script fail, and so does a build that
# holds no fuzz target; the reproducer stays in build-fuzz/artifacts/. JOBS
# (default: every processor) caps the parallel build.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_WERROR=ON -DVELMO_FUZZ=ON
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzzers
mkdir -p "$build/artifacts"
pids=() names=()
for fuzzer in "$build"/fuzzers/*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=$(find . -path "./build*" -prune -o -type d -path "*/fuzz/seeds/$name" -print | head -n 1)
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$corpus" ${seeds:+"$seeds"} \
    > "$build/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: ok"
  else
    echo "fuzz ${names[$i]}: FAILED"; tail -n 60 "$build/${names[$i]}.log"; status=1
  fi
done
# An empty run must not pass for a clean one.
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets built"; exit 1; }
exit $status
