#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and ASan + UBSan) in build-fuzz/ and runs each one
# for SECONDS (default 60) from its seed corpus in tests/fuzz/<kind>/. Inputs it finds new go to
# build-fuzz/corpus/<kind>/ (the checked-in corpus stays as it is); a crashing input is written to
# build-fuzz/findings/<kind>/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"
targets=(assets)

scripts/install-deps.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOSSARY_FUZZ=ON \
  -DVOSSARY_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]/#/vossary_fuzz_}"

status=0
for kind in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$kind" "build-fuzz/findings/$kind"
  echo "== vossary_fuzz_$kind for ${seconds} s"
  "build-fuzz/tests/fuzz/vossary_fuzz_$kind" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$kind/" "build-fuzz/corpus/$kind" "tests/fuzz/$kind" || status=1
done
exit "$status"
