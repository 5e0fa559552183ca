#!/usr/bin/env bash
# Builds the ad payload fuzz target with clang under the address and undefined-behaviour
# sanitizers and runs it for a bounded time. Exits non-zero when the fuzzer finds a crash, a
# sanitizer report or a broken expectation (the crashing input is left in the build folder).
#   tools/fuzz/run.sh [seconds] [build-dir]     defaults: 60, build-fuzz
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-${FUZZ_SECONDS:-60}}"
build="${2:-build-fuzz}"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DGAMEBOX_FUZZ=ON -DGAMEBOX_SANITIZE=ON -DGAMEBOX_BENCH=OFF -DGAMEBOX_TESTS=OFF \
  -DCMAKE_CXX_FLAGS=-fno-sanitize-recover=all >/dev/null
cmake --build "$build" --target ads_payload_fuzz -j"$(nproc)"

corpus="$build/fuzz-corpus/ads_payload"
mkdir -p "$corpus" "$build/fuzz-artifacts"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/tools/fuzz/ads_payload_fuzz" -max_total_time="$seconds" -seed=1 -max_len=4096 \
  -artifact_prefix="$build/fuzz-artifacts/" "$corpus" tools/fuzz/seeds
