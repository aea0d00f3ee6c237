#!/usr/bin/env bash
# The desktop window on a small machine: two cores, Mesa's software renderer with two threads, an
# offscreen X server, 540 × 960, a race with a full board (full-board-race.txt), frame statistics on exit.
#   bench/desktop-race.sh [FOLDER_OF_VOSSARY] [RACE_SECONDS]   (default build/app, 10 s)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/app}
seconds=${2:-10}
data=$(mktemp -d)
script=$(mktemp)
trap 'rm -rf "$data" "$script"' EXIT
{ cat bench/full-board-race.txt; printf 'wait %s\nquit\n' "$seconds"; } > "$script"
LP_NUM_THREADS=2 LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$build/vossary" --size 540x960 --mute --stats --data-dir "$data" --script "$script"
