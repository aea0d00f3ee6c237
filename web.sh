#!/usr/bin/env bash
# Builds the browser version into build-web/site/ (page, .js/.wasm pair, packed assets and fonts,
# manifest, icons, service worker), each but the icons with .br and .gz copies beside it.
# ./web.sh serve [PORT] builds, then serves it on 127.0.0.1 (8080).
# JOBS=N ./web.sh builds with N jobs (default: every core).
# PROFILING=1 ./web.sh builds into build-web-profiling/site/ with the engine's function names kept, for
# a browser profile that names them.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
# emcc's JavaScript optimiser loads acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs
bullet=$(scripts/build-wasm-library.sh bullet)
meshoptimizer=$(scripts/build-wasm-library.sh meshoptimizer)

build=build-web${PROFILING:+-profiling}
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSSARY_WERROR=ON \
  -DVOSSARY_BULLET_WASM="$bullet" -DVOSSARY_MESHOPTIMIZER_WASM="$meshoptimizer" \
  -DVOSSARY_PROFILING_FUNCS="${PROFILING:+ON}" >/dev/null
cmake --build "$build" --target vossary ${JOBS:+-j "$JOBS"}

site="$build/site"
rm -rf "$site.tmp"
mkdir -p "$site.tmp"
# The engine's files carry a hash of their contents in their names, so a server may keep them for good
# and a page can only ever load the ones its own page.js names.
substitutions=()
engine=()
for name in vossary.js vossary.wasm vossary.data; do
  hashed="${name%.*}.$(sha256sum "$build/app/$name" | cut -c1-12).${name##*.}"
  cp "$build/app/$name" "$site.tmp/$hashed"
  substitutions+=(-e "s|@$name@|$hashed|")
  engine+=("$hashed")
done
cp platform/web/site/index.html platform/web/site/store.js platform/web/site/game.js platform/web/site/nowebgl.html \
  platform/web/site/manifest.webmanifest "$site.tmp/"
sed "${substitutions[@]}" platform/web/site/page.js > "$site.tmp/page.js"
python3 platform/web/site/make_icons.py "$site.tmp"
# The cache is named after the build's files, so each new build replaces the old files at once.
files=(index.html store.js page.js game.js nowebgl.html manifest.webmanifest icon-192.png icon-512.png "${engine[@]}")
build_id=$(cd "$site.tmp" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"%s", ' "${files[@]}")
sed -e "s|@BUILD@|$build_id|" -e "s|@FILES@|${list%, }|" platform/web/site/sw.js > "$site.tmp/sw.js"
# Everything but the pictures is sent compressed.
(cd "$site.tmp" && node "$OLDPWD/platform/web/precompress.mjs" $(ls | grep -v '\.png$'))
rm -rf "$site"
mv "$site.tmp" "$site"
echo "site: $site (build $build_id)"

if [ "${1:-}" = "serve" ]; then
  exec node platform/web/serve.mjs "$site" "${2:-8080}"
fi
