#!/usr/bin/env bash
# Builds and runs every test. ./test.sh --sanitize does the same with ASan and UBSan in build-sanitize/.
# Extra arguments after the options go to ctest (for example: ./test.sh -L engine). JOBS=N ./test.sh
# builds and tests with N jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

build=build
cmake_args=(-DVOSSARY_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build=build-sanitize
  cmake_args=(-DVOSSARY_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DVOSSARY_SANITIZE=ON -DVOSSARY_BENCH=OFF)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi

scripts/install-deps.sh
scripts/include-map.py --check
# The browser tests (label web) play the built site.
./web.sh
scripts/install-playwright.sh
cmake -S . -B "$build" -G Ninja "${cmake_args[@]}" >/dev/null
cmake --build "$build" ${JOBS:+-j "$JOBS"}
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
