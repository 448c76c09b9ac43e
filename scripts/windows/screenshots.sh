#!/usr/bin/env bash
# Pictures of every window of the Windows build, drawn under Wine:
#   scripts/windows/screenshots.sh WIN_BUILD
# writes WIN_BUILD/screenshots/*.png and copies the menu to docs/images/windows-menu.png.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
win_build=$(cd "$1" && pwd)

"$here/scripts/install-deps.sh" wine64 xvfb xauth
source "$here/scripts/windows/wine.sh"
wine_start "$win_build/wine"
wine_screenshots "$win_build" screenshots
wine_stop
ls "$win_build"/screenshots/*.png
cp "$win_build/screenshots/menu.png" "$here/docs/images/windows-menu.png"
