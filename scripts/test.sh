#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and scene tests, the content check, the JVM tests,
# the window screenshot check under Xvfb and a bounded fuzz run (all through CTest).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
