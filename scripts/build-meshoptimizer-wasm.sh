#!/usr/bin/env bash
# Builds meshoptimizer for the browser build from Debian's source package of the installed
# libmeshoptimizer-dev version and prints the folder that holds include/ and lib/. The result is
# cached outside the clone, under ${XDG_CACHE_HOME:-$HOME/.cache}/vossary, once per machine and version.
set -euo pipefail

version=$(dpkg-query -W -f='${Version}' libmeshoptimizer-dev)
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vossary"
prefix="$cache/meshoptimizer-wasm-$version"
if [ -f "$prefix/lib/libmeshoptimizer.a" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Building meshoptimizer $version for the browser (once; cached in $prefix)" >&2
"$(dirname "$0")/fetch-debian-source.sh" meshoptimizer "$version" "$work" >&2

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
objects=()
for unit in "$work"/src/src/*.cpp; do
  object="$work/$(basename "$unit" .cpp).o"
  em++ -O2 -c "$unit" -o "$object" &
  objects+=("$object")
done
wait
mkdir -p "$prefix.tmp/lib" "$prefix.tmp/include"
emar rcs "$prefix.tmp/lib/libmeshoptimizer.a" "${objects[@]}"
cp "$work/src/src/meshoptimizer.h" "$prefix.tmp/include/"
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
echo "$prefix"
