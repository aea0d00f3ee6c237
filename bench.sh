#!/usr/bin/env bash
# Builds and runs the benchmarks; the results go to build/bench.json. Arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target vossary_bench
build/bench/vossary_bench --benchmark_out=build/bench.json --benchmark_out_format=json "$@"
