#!/usr/bin/env bash
# Fails when a C++ source is not in the form of .clang-format or an asset is not in the compact form
# that scripts/format-assets.py keeps. `scripts/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.hpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
  python3 scripts/format-assets.py
else
  clang-format --dry-run --Werror "${sources[@]}"
  python3 scripts/format-assets.py --check
fi
