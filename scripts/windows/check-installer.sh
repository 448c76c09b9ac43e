#!/usr/bin/env bash
# Checks the portable zip and the installer of a Windows build under Wine:
#   scripts/windows/check-installer.sh WIN_BUILD
# (run by scripts/windows/test.sh, which has started Wine and its display). The zip
# holds one folder, Quirsel, with the program and its licences, and its quirsel.exe shows the menu
# from any folder; the installer installs silently for the current user,
# with a Start-menu entry and an uninstall entry; the installed program
# shows the menu; the silent uninstaller leaves no file and no entry behind.
# With QUIRSEL_CODESIGN_CAFILE (a signed build, make windows-sign-test), the
# setup, the zip's quirsel.exe and the installed quirsel.exe and
# uninstall.exe each carry a signature that verifies against that authority.
set -uo pipefail

win_build=$1
source "$(dirname "$0")/wine.sh"

# The key as Wine's registry file spells it.
export reg_key='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quirsel]'
uninstall_entry() { # the key's lines in the user registry, up to the next key
    awk 'index($0, ENVIRON["reg_key"]) == 1 { on = 1; next } /^\[/ { on = 0 } on' "$WINEPREFIX/user.reg"
}
has_value() { uninstall_entry | grep -q "^\"$1\"=\"$2\""; }

version=$(sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$win_build/quirsel.nsi")
zip_file=$win_build/quirsel-$version-win64.zip
setup=$win_build/quirsel-$version-win64-setup.exe
files=(quirsel.exe COPYRIGHT.txt LICENSE.txt LGPL-3.txt GPL-3.txt GPL-2.txt FONTS-LICENSE.txt)
cafile=${QUIRSEL_CODESIGN_CAFILE:-}
# verifies FILE: its signature verifies against the authority (what
# osslsigncode says goes to the log of the checks).
verifies() {
    echo "   osslsigncode verify -CAfile $(basename "$cafile") -in $(basename "$1"):"
    osslsigncode verify -CAfile "$cafile" -in "$1" 2>&1 | grep -E '^(\s*Subject|Signature verification|Number of verified|Succeeded|Failed)' | sed 's/^\s*/     /'
    osslsigncode verify -CAfile "$cafile" -in "$1" >/dev/null 2>&1
}

echo "-- the program"
check "quirsel.exe is a 64-bit Windows GUI program" \
    bash -c "file -b '$win_build/quirsel.exe' | grep -q 'PE32+ executable (GUI) x86-64'"
check "quirsel.exe needs no MinGW runtime DLL" \
    bash -c "! x86_64-w64-mingw32-objdump -p '$win_build/quirsel.exe' | grep -qiE 'DLL Name: (libstdc|libgcc|libwinpthread|Qt6)'"
check "the icon holds ten sizes, the smallest 16 pixels" \
    bash -c "file -b '$win_build/quirsel.ico' | grep -q 'MS Windows icon resource - 10 icons, 16x16'"
# The version resource's strings, each name followed by its value.
version_value() { strings -a -el "$win_build/quirsel.exe" | grep -A1 -x "$1" | sed -n 2p; }
check "quirsel.exe names its product" test "$(version_value ProductName)" = Quirsel
check "quirsel.exe carries its version" test "$(version_value ProductVersion)" = "$version"
check "quirsel.exe describes itself" bash -c "strings -a -el '$win_build/quirsel.exe' | grep -A1 -x FileDescription | grep -q '^Quirsel - '"

echo "-- the portable zip"
unpacked=$(mktemp -d)
check "the zip unpacks" unzip -q "$zip_file" -d "$unpacked"
check "the zip holds one folder, Quirsel" test "$(ls -A "$unpacked")" = Quirsel
for f in "${files[@]}"; do
    check "the zip holds $f" test -s "$unpacked/Quirsel/$f"
done
check "the zip holds nothing else" \
    test "$(ls "$unpacked/Quirsel" | sort | tr '\n' ' ')" = "$(printf '%s\n' "${files[@]}" | sort | tr '\n' ' ')"
check "the zip's quirsel.exe shows the menu" wine_shows_menu "$unpacked/Quirsel/quirsel.exe"
if [ -n "$cafile" ]; then
    check "the zip's quirsel.exe is signed and verifies" verifies "$unpacked/Quirsel/quirsel.exe"
    check "the installer is signed and verifies" verifies "$setup"
fi
rm -rf "$unpacked"

echo "-- the installer"
user=$(basename "$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData | grep -v /Public/ | head -n 1 | xargs dirname)")
instdir=$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Quirsel
menu_entry="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quirsel.lnk"
check "nothing is installed before" test ! -e "$instdir"
check "the installer runs silently" "$QUIRSEL_WINE" "$setup" /S
"$QUIRSEL_WINESERVER" -w
for f in "${files[@]}" uninstall.exe; do
    check "the installer put $f in the user's programs" test -s "$instdir/$f"
done
check "the Start menu has a Quirsel entry" test -s "$menu_entry"
check "the uninstall entry names Quirsel" has_value DisplayName Quirsel
check "the uninstall entry has the version" has_value DisplayVersion "$version"
check "the uninstall entry has the publisher" has_value Publisher "Quirsel developers"
check "the uninstall entry has the icon" has_value DisplayIcon '.*quirsel.exe,0'
check "the uninstall entry has a silent uninstall" has_value QuietUninstallString '.*uninstall.exe\\" /S'
check "the installed quirsel.exe shows the menu" wine_shows_menu "$instdir/quirsel.exe"
if [ -n "$cafile" ]; then
    check "the installed quirsel.exe is signed and verifies" verifies "$instdir/quirsel.exe"
    check "the installed uninstall.exe is signed and verifies" verifies "$instdir/uninstall.exe"
fi

echo "-- the uninstaller"
check "the uninstaller runs silently" "$QUIRSEL_WINE" "$instdir/uninstall.exe" /S
# It goes on from a copy of itself in the temporary folder.
"$QUIRSEL_WINESERVER" -w
check "no file is left" test ! -e "$instdir"
check "no Start-menu entry is left" test ! -e "$menu_entry"
check "no uninstall entry is left" bash -c '! grep -qF "$reg_key" "$WINEPREFIX/user.reg"'

echo "installer checks: $failures failed"
[ "$failures" -eq 0 ]
