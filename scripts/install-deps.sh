#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh   (no options: the window, GPU and Xvfb packages are always among them)
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config python3
  libglm-dev libbullet-dev nlohmann-json3-dev libsqlite3-dev
  libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libboost-dev
  libsdl2-dev libepoxy-dev libopenal-dev libegl1 libmeshoptimizer-dev
  xvfb xauth libgl1-mesa-dri
  clang-14 libclang-rt-14-dev clang-format
  python3-matplotlib python3-distributed
  emscripten chromium
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
# The browser tests and emcc's optimiser run on Node; a Node that brings its own npm counts as both.
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "error: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  echo "install them with: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
