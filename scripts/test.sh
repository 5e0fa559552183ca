#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and scene tests, the content check, the JVM tests and
# the window picture checks (under Xvfb when there is no display), after a bounded fuzz run of every
# parser of outside input and content (FUZZ_SECONDS each) under the address and undefined-behaviour
# sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash tools/fuzz/run.sh "${FUZZ_SECONDS:-20}" build-fuzz
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x2000x24" \
    ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
fi
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
