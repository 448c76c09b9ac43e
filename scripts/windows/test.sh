#!/usr/bin/env bash
# Runs the Windows build's test suite under Wine, then checks its installer:
#   scripts/windows/test.sh WIN_BUILD [JOBS] [HOST_BUILD]
# Wine gets a private prefix in WIN_BUILD/wine and a private virtual X
# server; the window suites use the offscreen platform as on Linux.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
win_build=$(cd "$1" && pwd)
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
host_build=${3:-}

"$here/scripts/install-deps.sh" wine64 xvfb xauth x11-utils file unzip
source "$here/scripts/windows/wine.sh"
wine_start "$win_build/wine"

echo "== The test suite under Wine"
status=0
# The window suites ask for the offscreen platform themselves; the display
# serves the rest of Wine.
ctest --test-dir "$win_build" --output-on-failure -j "$jobs" || status=1

if [ -n "$host_build" ]; then
    echo "== The windows under Wine, against the host build's"
    # The same pictures, to the pixel: the same faces at the same widths,
    # the same captions in the same places, the same results.
    wine_screenshots "$win_build" screenshots-test
    rm -rf "$win_build/screenshots-host"
    QT_QPA_PLATFORM=offscreen:configfile="$here/tools/screenshot-screen.json" \
        "$host_build/quirsel-screenshots" "$win_build/screenshots-host" >/dev/null 2>&1
    shots=0
    for picture in "$win_build"/screenshots-host/*.png; do
        name=$(basename "$picture")
        case $name in *@2x.png) continue ;; esac
        shots=$((shots + 1))
        if cmp -s "$picture" "$win_build/screenshots-test/$name"; then
            echo "PASS: $name is drawn as on Linux"
        else
            echo "FAIL: $name is drawn otherwise than on Linux"
            status=1
        fi
    done
    [ "$shots" -gt 0 ] || { echo "FAIL: the host build drew no window"; status=1; }
fi

echo "== The installer under Wine"
"$here/scripts/windows/check-installer.sh" "$win_build" || status=1

wine_stop
exit $status
