#!/usr/bin/env bash
# Builds every fuzz target (tests/fuzz/CMakeLists.txt lists them) with clang's libFuzzer, ASan and
# UBSan in build-fuzz/ and runs each for SECONDS (default 60) on its seed corpus
# (tests/fuzz/corpus/<name>/). New inputs the fuzzer finds go to build-fuzz/corpus/<name>/, crashes
# to build-fuzz/findings/<name>/. Exits non-zero when any target found a crash or a leak: a leak is a
# finding here as in the sanitizer build's replay of the corpora. (No debug info: clang 14 cannot emit
# it for coroutines under the sanitizers.)
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"

scripts/install-deps.sh
# Coverage is traced only where tests/fuzz/coverage.txt says; the list's digest is part of the flags,
# so a changed list rebuilds what it covers.
coverage="$PWD/tests/fuzz/coverage.txt"
digest="$(sha1sum "$coverage" | cut -c1-12)"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVOSSARY_FUZZ=ON -DVOSSARY_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize-coverage-allowlist=$coverage -DVOSSARY_COVERAGE_LIST=$digest" >/dev/null
cmake --build build-fuzz --target vossary_fuzz

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=0
for target in build-fuzz/tests/fuzz/vossary_fuzz_*; do
  name="${target##*/vossary_fuzz_}"
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
  echo "== $name: ${seconds} s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 \
       -artifact_prefix="build-fuzz/findings/$name/" "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" \
       2>"build-fuzz/$name.log"; then
    failed=1
    echo "$name: found a crash; see build-fuzz/$name.log and build-fuzz/findings/$name/"
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "build-fuzz/$name.log" || true
done
exit "$failed"
