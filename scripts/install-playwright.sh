#!/usr/bin/env bash
# Installs playwright-core (the browser driver of the browser tests; it drives Debian's chromium and
# downloads no browser) from npm into the cache outside the clone, once per version.
set -euo pipefail
version=1.66.1
prefix="${XDG_CACHE_HOME:-$HOME/.cache}/vossary/npm"
if [ "$(node -e "try{console.log(require('$prefix/node_modules/playwright-core/package.json').version)}catch{}")" != "$version" ]; then
  echo "Installing playwright-core $version into $prefix" >&2
  mkdir -p "$prefix"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$prefix" --no-save --no-audit --no-fund \
    "playwright-core@$version" >&2
fi
