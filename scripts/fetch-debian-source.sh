#!/usr/bin/env bash
# Downloads and unpacks Debian's source package SOURCE at VERSION into DIR/src, for the browser builds
# of the libraries the desktop takes from Debian's binary packages.
#   scripts/fetch-debian-source.sh SOURCE VERSION DIR
# Source packages need a deb-src entry: one of our own for the download, removed again right after.
set -euo pipefail
source=$1
version=$2
work=$3
list=/etc/apt/sources.list.d/vossary-$source-src.list
run=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "error: root or sudo is needed to fetch $source's source" >&2; exit 1; }
  run=(sudo)
fi
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" | "${run[@]}" tee "$list" >/dev/null
trap '"${run[@]}" rm -f "$list"' EXIT
"${run[@]}" apt-get update -qq -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
  -o APT::Get::List-Cleanup=0
(cd "$work" && apt-get source --download-only -qq "$source=$version")
# apt checked the files against the archive's signed index; dpkg-source checks them against the .dsc.
dsc=$(ls "$work/${source}_"*.dsc)
(cd "$work" && dpkg-source -x "$dsc" src)
