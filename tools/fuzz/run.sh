#!/usr/bin/env bash
# Builds the fuzz targets with clang under the address and undefined-behaviour sanitizers and runs
# each for a bounded time, from its committed corpus of real examples (tools/fuzz/corpus/NAME)
# plus what earlier runs found (BUILD/fuzz-corpus/NAME). Exits non-zero when a fuzzer finds a
# crash, a sanitizer report or a broken expectation; the input is left in BUILD/fuzz-artifacts.
#   tools/fuzz/run.sh [seconds-per-target] [build-dir] [target...]    defaults: 20, build-fuzz, all
# CI runs 20 seconds each (scripts/test.sh passes FUZZ_SECONDS); the longer run is
#   tools/fuzz/run.sh 600
# (ten minutes a target), whose figures are in docs/PERFORMANCE.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-${FUZZ_SECONDS:-20}}"
build="${2:-build-fuzz}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(ads_payload list_answer input_script settings store_values host_message content)
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAMEBOX_FUZZ=ON -DGAMEBOX_SANITIZE=ON -DGAMEBOX_BENCH=OFF -DGAMEBOX_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=all >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/%/_fuzz}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/fuzz-artifacts"
for t in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$t"
  log="$build/fuzz-artifacts/$t.log"
  mkdir -p "$corpus"
  # max_len reaches answers nested far deeper than any limit (a 60,000-deep list answer is 120 KB).
  if ! "$build/tools/fuzz/${t}_fuzz" -max_total_time="$seconds" -seed=1 -max_len=131072 -timeout=60 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$t-" \
      "$corpus" "tools/fuzz/corpus/$t" >"$log" 2>&1; then
    tail -80 "$log"
    echo "fuzz: $t FAILED (log $log)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $t ran ${runs:-?} inputs in ${seconds}s, no findings"
done
