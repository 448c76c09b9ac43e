#!/usr/bin/env bash
# Pictures of every window of the Windows build, drawn under Wine by Qt's
# Windows platform with the font rasteriser the program chooses there:
#   windows-screenshots.sh WIN_BUILD
# writes WIN_BUILD/screenshots/*.png and copies the menu to docs/windows-menu.png.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
win_build=$(cd "$1" && pwd)

"$here/scripts/install-deps.sh" wine64 xvfb xauth
source "$here/scripts/windows-wine.sh"
wine_start "$win_build/wine"

rm -rf "$win_build/screenshots"
mkdir -p "$win_build/screenshots"
# Relative paths: Wine maps the current folder, not a Unix path, to a drive.
# (Wine hands WINEQT_* variables to the program as QT_*.)
(cd "$win_build" && WINEQT_QPA_PLATFORM=windows:fontengine=freetype timeout 300 "$QUIRSEL_WINE" ./quirsel-screenshots.exe screenshots)
wine_stop
ls "$win_build"/screenshots/*.png
cp "$win_build/screenshots/menu.png" "$here/docs/windows-menu.png"
