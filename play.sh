#!/usr/bin/env bash
# Builds and starts the game: a window when a display is present, the headless runner otherwise.
# Arguments go to the game (see README.md). JOBS=N ./play.sh builds with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vossary ${JOBS:+-j "$JOBS"}
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the headless runner."
  exec build/app/vossary --headless "$@"
fi
exec build/app/vossary "$@"
