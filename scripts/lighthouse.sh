#!/usr/bin/env bash
# Lighthouse's mobile audits of the built site (./web.sh) in Debian's Chromium: prints the scores of
# accessibility, SEO and best practices (each should be 1) and of performance, and writes the full
# report to build-web/lighthouse.html. Lighthouse comes from npm into the cache outside the clone,
# once per version (12.x: 13 wants a newer Node).
set -euo pipefail
cd "$(dirname "$0")/.."
version=12.2.3
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/vossary/lighthouse"
if [ "$(node -e "try{console.log(require('$prefix/node_modules/lighthouse/package.json').version)}catch{}")" != "$version" ]; then
  echo "Installing lighthouse $version into $prefix" >&2
  mkdir -p "$prefix"
  npm install --prefix "$prefix" --no-save --no-audit --no-fund "lighthouse@$version" >&2
fi
[ -f build-web/site/index.html ] || ./web.sh
coproc server { exec node platform/web/serve.mjs build-web/site 0; }
trap 'kill "$server_PID"' EXIT
read -r line <&"${server[0]}"
url="${line#serving }"
flags="--headless=new --use-angle=swiftshader --enable-unsafe-swiftshader"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
CHROME_PATH="${VOSSARY_CHROMIUM:-/usr/bin/chromium}" node "$prefix/node_modules/lighthouse/cli/index.js" \
  "${url}index.html" --quiet --chrome-flags="$flags" --output=json --output=html \
  --output-path=build-web/lighthouse >/dev/null
node -e 'const r = require(process.argv[1]); for (const [k, c] of Object.entries(r.categories)) console.log(k, c.score);
  for (const a of Object.values(r.audits)) if (a.score !== null && a.score < 1 && a.scoreDisplayMode !== "informative" && a.scoreDisplayMode !== "manual") console.log("  failing:", a.id, a.score);' \
  "$PWD/build-web/lighthouse.report.json"
