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
echo "Building Bullet $version for the browser (once; cached in $prefix)" >&2
"$(dirname "$0")/fetch-debian-source.sh" bullet "$version" "$work" >&2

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
