#!/usr/bin/env bash
# Runs the Windows build's test suite under Wine, then checks its installer:
#   windows-test.sh WIN_BUILD [JOBS]
# Wine gets a private prefix in WIN_BUILD/wine and a private virtual X
# server; the window suites use the offscreen platform as on Linux.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
win_build=$(cd "$1" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}

"$here/scripts/install-deps.sh" wine64 xvfb xauth x11-utils file unzip
source "$here/scripts/windows-wine.sh"
wine_start "$win_build/wine"

echo "== The test suite under Wine"
status=0
# The window suites ask for the offscreen platform themselves; the display
# serves the rest of Wine.
ctest --test-dir "$win_build" --output-on-failure -j "$jobs" || status=1

echo "== The installer under Wine"
"$here/scripts/windows-check-installer.sh" "$win_build" || status=1

wine_stop
exit $status
