#!/usr/bin/env bash
# A long headless run: the bot plays RACES races (default 4000) on a fresh data folder while the
# resident memory of the game is sampled after every race. Prints one line per SAMPLE races
# (default 250): races done, resident memory in KiB, change against the first sample after
# warm-up; then the verdict. Fails when memory after warm-up grows by more than 5 %, when the run
# prints an error line, or when it does not finish its races.
# Usage: scripts/soak.sh [RACES] [SAMPLE]   (builds build/app/vossary first; VOSSARY_BIN=PATH runs
# an executable built already instead)
set -euo pipefail
cd "$(dirname "$0")/.."
races="${1:-4000}"
sample="${2:-250}"
# The first tenth of the run warms up, at least one race, so a short run still has a base.
warmup=$((races / 10 > 0 ? races / 10 : 1))

game_bin="${VOSSARY_BIN:-}"
if [ -z "$game_bin" ]; then
  scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --target vossary
  game_bin=build/app/vossary
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/out"
"$game_bin" --headless --races "$races" --seed 1 --data-dir "$work/data" >"$work/out" 2>"$work/errors" &
game=$!

done_races=0
unexpected=0
base=0
peak=0
last=0
echo "races  rss_kib  vs_warmup"
while IFS= read -r line; do
  case "$line" in
    "["*) ;;
    "{"*) echo "summary: $line"; continue ;;
    *) echo "unexpected line: $line" >&2; unexpected=$((unexpected + 1)); continue ;;
  esac
  done_races=$((done_races + 1))
  # The last lines of a run may come after the game has exited: they keep the last sample taken.
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  rss=${rss:-$last}
  last=$rss
  if [ "$done_races" -eq "$warmup" ]; then base=$rss; fi
  if [ "$base" -gt 0 ] && [ "$rss" -gt "$peak" ]; then peak=$rss; fi
  if [ $((done_races % sample)) -eq 0 ] || [ "$done_races" -eq "$warmup" ]; then
    if [ "$base" -gt 0 ]; then
      awk -v r="$done_races" -v m="$rss" -v b="$base" 'BEGIN { printf "%5d  %7d  %+.2f %%\n", r, m, (m - b) * 100 / b }'
    else
      printf "%5d  %7d  (warm-up)\n" "$done_races" "$rss"
    fi
  fi
done <"$work/out"
status=0
wait "$game" || status=$?

errors=$(($(wc -l <"$work/errors") + unexpected))
growth=$(awk -v p="$peak" -v b="$base" 'BEGIN { if (b == 0) print 999; else printf "%.2f", (p - b) * 100 / b }')
echo "races $done_races of $races, exit $status, error lines $errors, peak after warm-up ${growth} % over ${base} KiB"
[ "$errors" -eq 0 ] || head -5 "$work/errors"
awk -v g="$growth" 'BEGIN { exit !(g <= 5) }' && [ "$errors" -eq 0 ] && [ "$status" -eq 0 ] && [ "$done_races" -eq "$races" ]
