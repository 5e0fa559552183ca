#!/usr/bin/env bash
# Sets up, builds and opens the game box window (under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: running the window under Xvfb (set DISPLAY to see it on your desktop)." >&2
  exec xvfb-run -a -s "-screen 0 1280x2000x24" build/app/gamebox "$@"
fi
exec build/app/gamebox "$@"
