#!/usr/bin/env bash
# Builds Bullet for the browser build from Debian's source package of the installed libbullet-dev
# version and prints the folder that holds include/ and lib/. The result is cached outside the clone,
# under ${XDG_CACHE_HOME:-$HOME/.cache}/vossary, so it is built once per machine and version.
set -euo pipefail

version=$(dpkg-query -W -f='${Version}' libbullet-dev)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vossary"
prefix="$cache/bullet-wasm-$version"
if [ -f "$prefix/lib/libBullet.a" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=/etc/apt/sources.list.d/vossary-bullet-src.list

# Source packages need a deb-src entry: one of our own for the download, removed again right after.
fetch_source() {
  local run=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "error: root or sudo is needed to fetch Bullet's source" >&2; exit 1; }
    run=(sudo)
  fi
  local suite
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" | "${run[@]}" tee "$list" >/dev/null
  "${run[@]}" apt-get update -qq -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
    -o APT::Get::List-Cleanup=0 || { "${run[@]}" rm -f "$list"; exit 1; }
  (cd "$work" && apt-get source --download-only -qq "bullet=$version") || { "${run[@]}" rm -f "$list"; exit 1; }
  "${run[@]}" rm -f "$list"
}

echo "Building Bullet $version for the browser (once; cached in $prefix)" >&2
fetch_source >&2
# apt checked the files against the archive's signed index; dpkg-source checks them against the .dsc.
dsc=$(ls "$work"/bullet_*.dsc)
(cd "$work" && dpkg-source -x "$dsc" src >&2)

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
objects=()
for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
  em++ -O2 -fexceptions -I "$work/src/src" -c "$work/src/src/$unit.cpp" -o "$work/$unit.o" &
  objects+=("$work/$unit.o")
done
wait
mkdir -p "$prefix.tmp/lib" "$prefix.tmp/include"
emar rcs "$prefix.tmp/lib/libBullet.a" "${objects[@]}"
(cd "$work/src/src" && find . -name '*.h' -exec cp --parents {} "$prefix.tmp/include/" \;)
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
echo "$prefix"
