#!/usr/bin/env bash
# The Windows upgrade test: this tree's setup and zip, then those of a newer
# version over them, under Wine.
#   scripts/windows/upgrade-test.sh HOST_BUILD WIN_BUILD NEWER [JOBS]
# WIN_BUILD is this tree's finished Windows build, the older one. NEWER, a
# scratch folder made afresh, gets NEWER/tree, a clone of this tree's last
# commit with its version raised (scripts/release/newer-tree.sh; the patch
# number plus one unless NEWER_VERSION says), and NEWER/build, that tree's
# Windows build, drawn with HOST_BUILD's tools. Then
# scripts/windows/check-upgrade.sh WIN_BUILD NEWER/build.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
host_build=$(cd "$1" && pwd)
win_build=$2
newer=$3
jobs=${4:-$(nproc 2>/dev/null || echo 2)}

old=$("$here/scripts/release/version.sh" "$here")
version=${NEWER_VERSION:-${old%.*}.$((${old##*.} + 1))}

# A folder that is there is taken only when it is an earlier run's.
if [ -e "$newer" ] && [ -n "$(ls -A -- "$newer")" ] && [ ! -d "$newer/tree" ]; then
    echo "upgrade-test.sh: $newer is not an earlier run's folder; not removing it" >&2
    exit 2
fi
rm -rf -- "$newer"
mkdir -p -- "$newer"
newer=$(cd "$newer" && pwd)
"$here/scripts/release/newer-tree.sh" "$here" "$newer/tree" "$version"
echo "== The Windows build of $version"
# Only the newer tree's own time stamps, whatever the caller's.
env -u SOURCE_DATE_EPOCH "$newer/tree/scripts/windows/build.sh" "$host_build" "$newer/build" "$jobs" \
    >"$newer/build.log" 2>&1 || { tail -n 40 "$newer/build.log" >&2; exit 1; }

echo "== The upgrade from $old to $version under Wine"
"$here/scripts/windows/check-upgrade.sh" "$win_build" "$newer/build"
