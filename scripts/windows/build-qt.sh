#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows as static libraries, cross-compiled
# with MinGW-w64 from Debian's own qt6-base source package, the same Qt version
# as the host's qt6-base-dev. Runs once: later calls find the finished build in
# the cache and return at once.
#
#   QUIRSEL_QT_WIN64   where Qt goes (default ~/.cache/quirsel/qt-<version>-win64)
#   QT_JOBS            parallel build jobs (default: all cores)
#
# The host's apt sources stay untouched: the source entry lives in a private
# apt configuration made from the archive addresses this machine already uses.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
toolchain="$here/cmake/windows/mingw-w64-x86_64.cmake"
host_info=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo

"$here/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    ninja-build xz-utils ca-certificates

deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${deb_version%%+*}
prefix=${QUIRSEL_QT_WIN64:-$HOME/.cache/quirsel/qt-$qt_version-win64}
jobs=${QT_JOBS:-$(nproc 2>/dev/null || echo 2)}

# Everything that decides what gets built; a change rebuilds. The cache
# keeps its own copy of the toolchain file, so it serves any checkout.
configure_args=(
    -release -static -prefix "$prefix"
    -qt-host-path /usr -platform linux-g++ -xplatform win32-g++
    -nomake examples -nomake tests
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-dbus -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml
    --
    -DCMAKE_TOOLCHAIN_FILE="$prefix/quirsel-toolchain.cmake"
    -DQt6HostInfo_DIR="$host_info"
    -DFEATURE_tabletevent=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
)
stamp="$prefix/quirsel-qt.stamp"
wanted="qt6-base $deb_version toolchain $(sha256sum < "$toolchain" | cut -c1-16) ${configure_args[*]}"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] && [ -x "$prefix/bin/qt-cmake" ]; then
    echo "Qt for Windows: $prefix (cached)"
    exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-qt-win64.XXXXXX")
trap 'rm -rf "$work"' EXIT
# apt fetches as its own user, which needs to get in and write the source.
chmod 755 "$work"
mkdir -m 1777 "$work/source"

# A private deb-src entry for each deb entry of the machine's own sources.
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
{
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (types ~ /(^|[[:space:]])deb([[:space:]]|$)/ && enabled != "no" && uris != "") {
                    opt = signed != "" ? "[signed-by=" signed "] " : ""
                    n = split(uris, u, /[[:space:]]+/); m = split(suites, s, /[[:space:]]+/)
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                        if (u[i] != "" && s[j] != "") print "deb-src " opt u[i] " " s[j] " " comps
                }
                types = uris = suites = comps = signed = enabled = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            {
                key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^[[:space:]]+/, "")
                if (key == "types") types = $0
                else if (key == "uris") uris = $0
                else if (key == "suites") suites = $0
                else if (key == "components") comps = $0
                else if (key == "signed-by") signed = $0
                else if (key == "enabled") enabled = tolower($0)
            }
            END { flush() }' "$f"
    done
} > "$work/apt/sources.list"
if ! grep -q . "$work/apt/sources.list"; then
    echo "No Debian archive found in this machine's apt sources." >&2
    exit 1
fi
apt_private=(apt-get -o DPkg::Lock::Timeout=900
    -o Dir::Etc::SourceList="$work/apt/sources.list"
    -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache")
echo "Fetching the qt6-base $deb_version source from Debian"
"${apt_private[@]}" update -qq
(cd "$work/source" && { "${apt_private[@]}" source -qq "qt6-base=$deb_version" ||
                         "${apt_private[@]}" source -qq qt6-base; })
src=$(find "$work/source" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || { echo "The qt6-base source did not unpack." >&2; exit 1; }

echo "Configuring Qt $qt_version for Windows (static, MinGW-w64) into $prefix"
rm -rf "$prefix"
mkdir -p "$work/build" "$prefix"
cp "$toolchain" "$prefix/quirsel-toolchain.cmake"
start=$(date +%s)
(cd "$work/build" && "$src/configure" "${configure_args[@]}") > "$work/configure.log" 2>&1 ||
    { tail -n 60 "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" --parallel "$jobs"
cmake --install "$work/build" > /dev/null
echo "$wanted" > "$stamp"
echo "Qt for Windows built in $(( ($(date +%s) - start) / 60 )) min with $jobs jobs: $prefix"
