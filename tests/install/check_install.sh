#!/usr/bin/env bash
# Installs the build into a throwaway DESTDIR and packages it, then checks
# the installed files and the package as a desktop and a Debian tool would.
set -euo pipefail
build=$1
source=$2
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected_files() {
    echo usr/bin/quirsel
    echo usr/share/applications/org.quirsel.quirsel.desktop
    echo usr/share/metainfo/org.quirsel.quirsel.metainfo.xml
    echo usr/share/doc/quirsel/copyright
    echo usr/share/doc/quirsel/changelog.gz
    echo usr/share/man/man1/quirsel.1.gz
    echo usr/share/man/it/man1/quirsel.1.gz
    echo usr/share/icons/hicolor/scalable/apps/quirsel.svg
    for size in 16 22 24 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/quirsel.png"
    done
}

version=$(sed -n 's/^project(Quirsel VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
# The Debian architecture packaged for: a cross build's (cmake/debian/) or
# this machine's.
arch=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$arch" ] || arch=$(dpkg --print-architecture)

# Compressed as Debian wants it: highest level, no name, no time stamp.
check_gzip() {
    local header
    read -r -a header < <(od -An -tu1 -N9 "$1")
    [ "${header[3]}" -eq 0 ] || fail "$1: gzip header holds a name or other fields"
    [ "${header[4]}${header[5]}${header[6]}${header[7]}" = "0000" ] || fail "$1: gzip header holds a time stamp"
    [ "${header[8]}" -eq 2 ] || fail "$1: not compressed at the highest level"
}

# Every visible text in English, each with its Italian translation.
check_translations() {
    local entry=$1 metainfo=$2 key element english italian
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key=." "$entry" || fail "desktop entry lacks $key"
        grep -q "^$key\[it\]=." "$entry" || fail "desktop entry lacks $key[it]"
    done
    for element in summary p li caption; do
        english=$(grep -c "<$element>" "$metainfo" || true)
        italian=$(grep -c "<$element xml:lang=\"it\">" "$metainfo" || true)
        [ "$english" -gt 0 ] || fail "metainfo has no English <$element>"
        [ "$english" -eq "$italian" ] || fail "metainfo: $english English <$element>, $italian Italian"
    done
    # The English texts are not the Italian ones left in place.
    ! grep -Eq "<(summary|caption)>[^<]*(Calcolatrice|menu principale|Conversioni)" "$metainfo" \
        || fail "metainfo: Italian text without xml:lang"
    ! grep -Eq "^(GenericName|Comment)=.*(Calcolatrice|livelli)" "$entry" || fail "desktop entry: Italian text as English"
}

# One manual page: rendered without a groff warning, quirsel(1) of this
# version, with the given sections, and listing no option.
check_manual() {
    local manual=$1 sections=$2 page warnings section
    check_gzip "$manual"
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$manual: $warnings"
    page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$manual" 2>/dev/null)
    grep -q "^QUIRSEL(1)" <<<"$page" || fail "$manual is not quirsel(1)"
    grep -q "Quirsel $version" <<<"$page" || fail "$manual does not name version $version"
    ! grep -Eq '^ +--?[A-Za-z]' <<<"$page" || fail "$manual lists options, and the program takes none"
    for section in $sections; do
        grep -q "^$section" <<<"$page" || fail "$manual lacks $section"
    done
}

check_docs() {
    local root=$1
    local doc=$root/usr/share/doc/quirsel
    check_gzip "$doc/changelog.gz"
    [ "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l- -SVersion)" = "$version" ] \
        || fail "changelog's newest version is not $version"
    cmp -s <(zcat "$doc/changelog.gz") "$source/data/changelog" || fail "installed changelog differs from data/changelog"
    check_manual "$root/usr/share/man/man1/quirsel.1.gz" "NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT"
    check_manual "$root/usr/share/man/it/man1/quirsel.1.gz" "NOME SINTASSI DESCRIZIONE OPZIONI AMBIENTE"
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
    check_translations "$root/usr/share/applications/org.quirsel.quirsel.desktop" \
        "$root/usr/share/metainfo/org.quirsel.quirsel.metainfo.xml"
    check_docs "$root"
}

# The build's own binary, where it has debug information: every unit compiled
# with the protections that hardening-check cannot see from outside.
check_compiled_hardening() {
    local binary=$1 producers flag
    producers=$(readelf --debug-dump=info "$binary" 2>/dev/null | grep DW_AT_producer | grep "GNU C++" || true)
    if [ -z "$producers" ]; then
        echo "note: $binary has no debug information; compile flags not checked"
        return
    fi
    local wanted=(-fstack-protector-strong -fstack-clash-protection)
    case "$arch" in
    amd64) wanted+=(-fcf-protection) ;;
    arm64) wanted+=(-mbranch-protection=standard) ;;
    esac
    for flag in "${wanted[@]}"; do
        ! grep -v -- " $flag" <<<"$producers" | grep -q . || fail "units of $binary built without $flag"
    done
}

# hardening-check, on every line the toolchain allows: the control-flow
# marking needs C start-up files that carry it too, which Debian 12's do not,
# so a program linked there cannot have it, whatever its own code.
check_hardening() {
    local binary=$1 options=() probe
    probe=$(mktemp -d)
    echo 'int main() { return 0; }' > "$probe/probe.cpp"
    "$compiler" -fcf-protection "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null || true
    if ! readelf -n "$probe/probe" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
        echo "note: this toolchain links no program with the control-flow marking; that line is not required"
        options+=(--nocfprotection)
    fi
    # Branch protection (BTI and PAC) exists on arm64 alone; the hardening-check
    # of Debian 13 asks for it on every machine, Debian 12's does not know it.
    # There it is checked here: the program is marked for it as soon as the
    # toolchain marks a plain program, whose C start-up files must carry the
    # marking too.
    local usage
    usage=$(hardening-check --help 2>&1 || true)
    if [ "$arch" != arm64 ] && grep -q -e --nobranchprotection <<<"$usage"; then
        options+=(--nobranchprotection)
    elif [ "$arch" = arm64 ] && ! grep -q -e --nobranchprotection <<<"$usage"; then
        "$compiler" -mbranch-protection=standard "$probe/probe.cpp" -o "$probe/probe-bti" 2>/dev/null || true
        if readelf -n "$probe/probe-bti" 2>/dev/null | grep -q 'AArch64 feature: BTI, PAC'; then
            readelf -n "$binary" | grep -q 'AArch64 feature: BTI, PAC' || fail "$binary lacks branch protection"
            echo "branch protection: BTI, PAC"
        else
            echo "note: this toolchain links no program with the branch protection marking; its units are checked"
        fi
    fi
    rm -rf "$probe"
    # Fortify Source shows in a program only where a call got a checked
    # variant, one whose buffer size the compiler knows; where no call does,
    # hardening-check sees only plain calls and says no. Then the units'
    # flags are what shows it.
    local report
    if report=$(hardening-check "${options[@]}" "$binary"); then
        echo "$report"
        return
    fi
    echo "$report"
    grep -q 'Fortify Source functions: no, only unprotected functions found' <<<"$report" \
        && hardening-check "${options[@]}" --nofortify "$binary" >/dev/null \
        || fail "hardening-check $binary"
    ! grep -L -e '-D_FORTIFY_SOURCE=[1-9]' "$build"/src/*/CMakeFiles/*.dir/flags.make | grep -q . \
        || fail "units of $binary built without _FORTIFY_SOURCE"
    echo "note: no call in $binary has a checked variant; its units are built with _FORTIFY_SOURCE"
}

# From source with cmake --install.
DESTDIR="$work/destdir" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/destdir"

# The Debian package.
(cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/package/quirsel_*.deb)
[ "$(basename "$deb")" = "quirsel_${version}_$arch.deb" ] || fail "package name $(basename "$deb")"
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

# Lintian: no error and no warning; informational tags are shown.
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports errors or warnings"
if grep -q '^QUIRSEL_HARDENING:BOOL=OFF$' "$build/CMakeCache.txt"; then
    echo "note: configured with QUIRSEL_HARDENING=OFF; hardening not checked"
else
    check_hardening "$work/root/usr/bin/quirsel"
    check_compiled_hardening "$build/quirsel"
fi

# What makes two builds of one commit the same package: members in sorted
# order, owned by root, stamped with the time of the last commit.
listing=$(dpkg-deb --fsys-tarfile "$deb" | tar -t --numeric-owner -v --full-time)
names=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
LC_ALL=C sort -c <<<"$names" || fail "package members not in sorted order"
! awk '$2 != "0/0"' <<<"$listing" | grep -q . || fail "package members not owned by 0/0"
if epoch=$(git -C "$source" log -1 --format=%ct 2>/dev/null) && [ -n "$epoch" ]; then
    stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
    ! awk -v stamp="$stamp" '($4 " " $5) != stamp' <<<"$listing" | grep -q . \
        || fail "package members not stamped with the last commit's time $stamp"
fi
echo "install and package checks: 2 passed, 0 failed"
