#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds-per-target]
#
# Any crash or sanitizer report makes the script fail, and so does a build that
# holds no fuzz target; the reproducer stays in build-fuzz/artifacts/ and the
# script names it. JOBS (default: every processor) caps the parallel build.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_WERROR=ON -DVELMO_FUZZ=ON
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target fuzzers
mkdir -p "$build/artifacts"
# A UBSan finding stops the run as an ASan one does (the build no longer recovers
# from one either), so libFuzzer keeps the input.
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# fuzz <binary> <seconds> <artifact folder>: runs one target on its corpus and
# seeds, its output in $build/<name>.log.
fuzz() {
  local name corpus seeds
  name=$(basename "$1")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=$(find . -path "./build*" -prune -o -type d -path "*/fuzz/seeds/$name" -print | head -n 1)
  "$1" -max_total_time="$2" -print_final_stats=1 \
    -artifact_prefix="$3/$name-" "$corpus" ${seeds:+"$seeds"} > "$build/$name.log" 2>&1
}

# reproducer <name>: the input libFuzzer kept for the target's finding, if any.
reproducer() {
  sed -n 's/.*Test unit written to //p' "$build/$1.log" | tail -n 1
}

# The canary's first non-empty input overflows a signed int: unless that fails its
# run and leaves a reproducer, a clean run of the real targets proves nothing.
canary_artifacts=$(mktemp -d)
trap 'rm -rf "$canary_artifacts"' EXIT
if fuzz "$build/fuzz-canary/fuzz_canary" 10 "$canary_artifacts" ||
   ! grep -q 'runtime error: signed integer overflow' "$build/fuzz_canary.log" ||
   [ ! -s "$(reproducer fuzz_canary)" ]; then
  echo "fuzz: the canary's signed overflow did not fail its run with a reproducer; the fuzz build's sanitizers do not stop"
  tail -n 30 "$build/fuzz_canary.log"
  exit 1
fi
echo "fuzz canary: its signed overflow failed the run and left a reproducer"

pids=() names=()
for fuzzer in "$build"/fuzzers/*; do
  [ -x "$fuzzer" ] || continue
  fuzz "$fuzzer" "$seconds" "$build/artifacts" &
  pids+=($!) names+=("$(basename "$fuzzer")")
done
status=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz $name: ok"
  else
    kept=$(reproducer "$name")
    echo "fuzz $name: FAILED, reproducer: ${kept:-none written}"; tail -n 60 "$build/$name.log"; status=1
  fi
done
# An empty run must not pass for a clean one.
[ ${#pids[@]} -gt 0 ] || { echo "no fuzz targets built"; exit 1; }
exit $status
