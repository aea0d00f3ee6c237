#!/usr/bin/env bash
# Builds a library for the browser build from Debian's source package of the installed -dev package's
# version and prints the folder that holds include/ and lib/. The result is cached outside the clone,
# under ${XDG_CACHE_HOME:-$HOME/.cache}/vossary, so it is built once per machine, version and set of
# compiler flags.
#   scripts/build-wasm-library.sh bullet|meshoptimizer
set -euo pipefail

# The game is built with wasm's own exceptions (cmake/Web.cmake); code that unwinds must agree on them.
flags=(-O2 -fwasm-exceptions)
name=$1
case "$name" in
  bullet)
    package=libbullet-dev
    units=(btLinearMathAll btBulletCollisionAll btBulletDynamicsAll)
    library=libBullet.a
    ;;
  meshoptimizer)
    package=libmeshoptimizer-dev
    units=()  # every source file
    library=libmeshoptimizer.a
    ;;
  *)
    echo "error: no browser recipe for '$name' (bullet or meshoptimizer)" >&2
    exit 2
    ;;
esac

version=$(dpkg-query -W -f='${Version}' "$package")
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vossary"
# A build with other flags is another library: it gets a folder of its own.
prefix="$cache/$name-wasm-$version-$(echo "${flags[*]}" | sha256sum | cut -c1-8)"
if [ -f "$prefix/lib/$library" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "Building $name $version for the browser (once; cached in $prefix)" >&2
"$(dirname "$0")/fetch-debian-source.sh" "$name" "$version" "$work" >&2
sources="$work/src/src"
if [ "${#units[@]}" -eq 0 ]; then
  mapfile -t units < <(cd "$sources" && ls -- *.cpp | sed 's/\.cpp$//')
fi

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
objects=()
for unit in "${units[@]}"; do
  em++ "${flags[@]}" -I "$sources" -c "$sources/$unit.cpp" -o "$work/$unit.o" &
  objects+=("$work/$unit.o")
done
wait
mkdir -p "$prefix.tmp/lib" "$prefix.tmp/include"
emar rcs "$prefix.tmp/lib/$library" "${objects[@]}"
(cd "$sources" && find . -name '*.h' -exec cp --parents {} "$prefix.tmp/include/" \;)
rm -rf "$prefix"
mv "$prefix.tmp" "$prefix"
echo "$prefix"
