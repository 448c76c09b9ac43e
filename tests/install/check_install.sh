#!/usr/bin/env bash
# Installs the build into a throwaway DESTDIR and packages it, then checks
# the installed files and the package as a desktop and a Debian tool would.
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected_files() {
    echo usr/bin/quirsel
    echo usr/share/applications/org.quirsel.quirsel.desktop
    echo usr/share/metainfo/org.quirsel.quirsel.metainfo.xml
    echo usr/share/doc/quirsel/copyright
    echo usr/share/icons/hicolor/scalable/apps/quirsel.svg
    for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/quirsel.png"
    done
}

check_tree() {
    local root=$1
    diff <(expected_files | sort) <(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) \
        || fail "installed files differ from the expected list under $root"
    desktop-file-validate "$root/usr/share/applications/org.quirsel.quirsel.desktop" \
        || fail "desktop entry"
    appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.quirsel.quirsel.metainfo.xml" \
        || fail "metainfo"
    for size in 16 48 256; do
        file "$root/usr/share/icons/hicolor/${size}x${size}/apps/quirsel.png" \
            | grep -q "PNG image data, $size x $size" || fail "icon of size $size"
    done
    [ -x "$root/usr/bin/quirsel" ] || fail "program not executable"
}

# From source with cmake --install.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/destdir"

# The Debian package.
(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/package/quirsel_*.deb)
version=$(sed -n 's/^project(Quirsel VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$(basename "$deb")" = "quirsel_${version}_$(dpkg --print-architecture).deb" ] || fail "package name $(basename "$deb")"
info=$(dpkg-deb --info "$deb")
grep -q "^ Package: quirsel$" <<<"$info" || fail "package field"
grep -q "^ Version: ${version}$" <<<"$info" || fail "version field"
depends=$(grep '^ Depends:' <<<"$info")
for dependency in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
    grep -q "$dependency" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
contents=$(dpkg-deb --contents "$deb")
grep -q ' ./usr/bin/quirsel$' <<<"$contents" || fail "package contents"
dpkg-deb -x "$deb" "$work/root"
check_tree "$work/root"
echo "install and package checks: 2 passed, 0 failed"
