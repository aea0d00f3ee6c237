#!/usr/bin/env bash
# Builds and runs the benchmarks; the results go to build/bench.json. Arguments go to the benchmark.
# ./bench.sh --web builds the browser site and prints its figures (bench/web.cjs, then the sound's gaps
# from bench/web-audio.cjs) instead.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  ./web.sh
  scripts/install-playwright.sh
  export NODE_PATH="${XDG_CACHE_HOME:-$HOME/.cache}/vossary/npm/node_modules"
  node bench/web.cjs build-web/site "${@:2}"
  exec node bench/web-audio.cjs build-web/site
fi
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vossary_bench
build/bench/vossary_bench --benchmark_out=build/bench.json --benchmark_out_format=json "$@"
