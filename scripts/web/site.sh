#!/usr/bin/env bash
# Assembles the static site in build-web/site/, after scripts/web/build.sh
# has put the module there:
#
#   scripts/web/site.sh [--page DIR]
#
# - the module: quirsel-core.js, quirsel-core.wasm, quirsel.js;
# - the page: the whole of web/ (or of DIR), as it is;
# - fonts/: Liberation Sans regular and bold and Liberation Serif regular
#   from this machine's fonts-liberation, the faces the desktop draws with,
#   subset to the characters the windows show and the core writes, as WOFF2,
#   and their licence: LICENSE.txt (Debian's copyright file) and GPL-2.txt;
#   their @font-face rules open style.css, the page's style sheet, and the
#   palettes' roles follow them as custom properties (--palette-face, ...);
# - icons/: the program's icon at 192 and 512 pixels, maskable at 192 and 512,
#   and favicon.ico, drawn by the host build's render_icons as the desktop's;
# - layouts.json: the windows' layout tables (docs/layout.md), and in
#   index.html, before the page's script, the same with the menu's window
#   alone, for the page's first frame (a JSON data block, "menu-tables");
# - index.html's <link rel="modulepreload"> of every module the page's
#   script imports statically (not through import()), at any depth, after
#   the script itself;
# - manifest.webmanifest, offline.js (registers the service worker) and
#   sw.js (which keeps every file of the site, under a hash of them all).
#
# Then it checks that index.html carries the Content-Security-Policy and that
# no file names another host, and prints the size. Needs the host build
# (BUILD, default build/: render_icons and layouts.json). The output is the
# same for the same input: sorted, every file dated at the last commit.
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
page=$repo/web
if [ "${1:-}" = "--page" ] && [ $# -eq 2 ]; then
    page=$(cd "$2" && pwd)
    shift 2
fi
[ $# -eq 0 ] || {
    echo "usage: $0 [--page DIR]" >&2
    exit 2
}
host=$repo/${BUILD:-build}
site=$repo/build-web/site
module=(quirsel-core.js quirsel-core.wasm quirsel.js)
liberation=/usr/share/fonts/truetype/liberation
python=/usr/bin/python3 # Debian's, with Debian's fontTools

"$repo/scripts/install-deps.sh" python3-fonttools python3-brotli

for f in "${module[@]}"; do
    [ -f "$site/$f" ] || { echo "site: no $site/$f: build the module first (scripts/web/build.sh)" >&2; exit 1; }
done
for f in "$host/layouts.json" "$host/tools/render_icons"; do
    [ -f "$f" ] || { echo "site: no $f: run make build first" >&2; exit 1; }
done

stage=$(mktemp -d "$repo/build-web/site.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp -p "${module[@]/#/$site/}" "$stage/"
if [ -d "$page" ]; then
    cp -R "$page/." "$stage/"
else
    echo "site: no page in $page yet: the module and the rest only"
fi

# Fonts.
mkdir -p "$stage/fonts"
chars=$repo/build-web/font-characters.txt
"$python" "$repo/scripts/web/site.py" chars "$host/layouts.json" "$site/quirsel-core.wasm" "$chars"
for face in LiberationSans-Regular LiberationSans-Bold LiberationSerif-Regular; do
    # Kerning kept, as Qt draws it; hinting left out, which browsers on
    # screens of today do without; every name kept (copyright, licence).
    "$python" -m fontTools.subset "$liberation/$face.ttf" --text-file="$chars" \
        --flavor=woff2 --layout-features=kern --no-hinting --name-IDs='*' \
        --output-file="$stage/fonts/$face.woff2"
done
# A TrueType face whose maxp table gives no instruction size is drawn by
# FreeType's auto-hinter, which WebKitGTK lets widen each glyph's advance
# to whole pixels: every caption came out letter-spaced, by a twentieth at
# 8 points. A face that declares an instruction size (and has none) is
# drawn by the TrueType engine, unhinted, at the widths of Chromium and
# Firefox. Only the face's maxp table changes: the head table keeps the
# time the subset gave it, so that two builds give the same bytes.
"$python" - "$stage"/fonts/*.woff2 <<'EOF_PY'
import sys
from fontTools.ttLib import TTFont
for path in sys.argv[1:]:
    face = TTFont(path, recalcTimestamp=False)
    face['maxp'].maxSizeOfInstructions = max(face['maxp'].maxSizeOfInstructions, 1)
    face.save(path, reorderTables=False)
EOF_PY
# The faces open the page's one style sheet, style.css (the page's own rules
# follow them), so that they are known with the first file the page asks
# for. block: the first frame is drawn in the Liberation faces or not at
# all, never in a stand-in that would reflow it; the fonts are files of the
# same site, kept by the service worker.
{
    cat <<'CSS'
@font-face {
    font-family: "Liberation Sans";
    font-style: normal;
    font-weight: 400;
    font-display: block;
    src: url("fonts/LiberationSans-Regular.woff2") format("woff2");
}
@font-face {
    font-family: "Liberation Sans";
    font-style: normal;
    font-weight: 700;
    font-display: block;
    src: url("fonts/LiberationSans-Bold.woff2") format("woff2");
}
@font-face {
    font-family: "Liberation Serif";
    font-style: normal;
    font-weight: 400;
    font-display: block;
    src: url("fonts/LiberationSerif-Regular.woff2") format("woff2");
}
CSS
    "$python" "$repo/scripts/web/site.py" roles "$host/layouts.json"
    if [ -f "$stage/style.css" ]; then cat "$stage/style.css"; fi
} > "$stage/style.css.new"
mv "$stage/style.css.new" "$stage/style.css"
version=$(dpkg-query -W -f='${Version}' fonts-liberation)
{
    echo "Liberation Sans (Regular, Bold) and Liberation Serif (Regular), version ${version#*:}"
    echo "of Debian's fonts-liberation package, subset to the characters Quirsel"
    echo "shows and converted to WOFF2 with fontTools (pyftsubset); their source is"
    echo "that package's, in Debian's archive. GNU General Public License version 2"
    echo "(GPL-2.txt) with Red Hat's font exception. Debian's copyright file of the"
    echo "package follows."
    echo
    cat /usr/share/doc/fonts-liberation/copyright
} > "$stage/fonts/LICENSE.txt"
cp /usr/share/common-licenses/GPL-2 "$stage/fonts/GPL-2.txt"

# Icons, drawn by the program's own drawing code (the SVG in data/icons is a
# copy of the same drawing), so that they are the desktop's pixels.
mkdir -p "$stage/icons"
background=$("$python" -c 'import json,sys; print(json.load(open(sys.argv[1]))["palette"]["face"])' "$host/layouts.json")
drawn=$(mktemp -d)
QT_QPA_PLATFORM=offscreen "$host/tools/render_icons" "$drawn" 192 512
for size in 192 512; do
    cp "$drawn/${size}x$size/quirsel.png" "$stage/icons/quirsel-$size.png"
    QT_QPA_PLATFORM=offscreen "$host/tools/render_icons" --maskable "$stage/icons/quirsel-maskable-$size.png" "$size" "$background"
done
rm -rf "$drawn"
QT_QPA_PLATFORM=offscreen "$host/tools/render_icons" --ico "$stage/favicon.ico" 16 32 48

# The layout tables, which the page draws its windows from; the menu's part
# of them, which its first frame needs, goes into the page itself. Then the
# page's modules preloaded with its entry, the manifest, the worker's
# registration, and the worker with the list of every other file, written
# last.
cp "$host/layouts.json" "$stage/layouts.json"
if [ -f "$stage/index.html" ]; then
    "$python" "$repo/scripts/web/site.py" menu "$host/layouts.json" "$stage/index.html"
    "$python" "$repo/scripts/web/site.py" preload "$stage"
fi
"$python" "$repo/scripts/web/site.py" manifest "$host/layouts.json" "$stage/manifest.webmanifest"
cp "$repo/src/web/site/offline.js" "$stage/offline.js"
"$python" "$repo/scripts/web/site.py" worker "$stage" "$repo/src/web/site/sw.js.in"

# Same modes and dates for the same files.
epoch=$(git -C "$repo" log -1 --format=%ct 2>/dev/null || echo 0)
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
find "$stage" -exec touch -h -d "@$epoch" {} +

"$python" "$repo/scripts/web/site.py" check "$stage"

rm -rf "$site.old"
mv "$site" "$site.old"
mv "$stage" "$site"
rm -rf "$site.old"
trap - EXIT
echo "site: $site"
