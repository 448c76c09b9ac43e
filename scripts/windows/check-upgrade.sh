#!/usr/bin/env bash
# Checks under Wine that a newer Windows build upgrades an older one:
#   scripts/windows/check-upgrade.sh OLD_WIN_BUILD NEW_WIN_BUILD
# (two finished Windows builds, each with its zip and setup; NEW's version
# newer than OLD's). In a Wine prefix of its own, made afresh:
#   - the older setup installs silently, then the newer one over it: one
#     entry among the installed programs, with the newer version, the
#     newer files in the folder and no other, the newer quirsel.exe shows
#     the menu; the silent uninstaller leaves no folder, no Start-menu
#     entry and no registry key;
#   - the same over an older copy that had a file the newer one no longer
#     ships: the upgrade takes it away, and the uninstall leaves nothing;
#   - the older zip unpacked into a folder and the newer one unpacked over
#     it: the folder holds the newer files, and its quirsel.exe is the
#     newer and shows the menu.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
old_build=$(cd "$1" && pwd)
new_build=$(cd "$2" && pwd)

"$here/scripts/install-deps.sh" wine64 xvfb xauth x11-utils file unzip nsis


version_of() { sed -n 's/^!define VERSION "\(.*\)"$/\1/p' "$1/quirsel.nsi"; }
old=$(version_of "$old_build")
new=$(version_of "$new_build")
if [ -z "$old" ] || [ -z "$new" ] || ! dpkg --compare-versions "$new" gt "$old"; then
    echo "check-upgrade.sh: $new_build ($new) is not newer than $old_build ($old)" >&2
    exit 2
fi
old_zip=$old_build/quirsel-$old-win64.zip
new_zip=$new_build/quirsel-$new-win64.zip
old_setup=$old_build/quirsel-$old-win64-setup.exe
new_setup=$new_build/quirsel-$new-win64-setup.exe
for f in "$old_zip" "$new_zip" "$old_setup" "$new_setup"; do
    [ -s "$f" ] || { echo "check-upgrade.sh: no $f" >&2; exit 2; }
done
echo "Upgrading $old to $new"

work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-upgrade.XXXXXX")
source "$here/scripts/windows/wine.sh"
trap 'wine_stop; rm -rf "$work"' EXIT
wine_start "$work/wine"

home=
for appdata in "$WINEPREFIX"/drive_c/users/*/AppData; do
    case $appdata in */Public/*) continue ;; esac
    home=${appdata%/AppData}
    break
done
[ -n "$home" ] || { echo "check-upgrade.sh: the Wine prefix has no user folder" >&2; exit 1; }
instdir=$home/AppData/Local/Programs/Quirsel
menu_entry="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Quirsel.lnk"

# Every entry among the installed programs, for the user and the machine,
# that names Quirsel: one line each, "KEY|DISPLAYNAME|DISPLAYVERSION". Read
# from Wine's registry files, which its server writes when it ends.
program_entries() {
    "$QUIRSEL_WINESERVER" -w
    awk '
        function flush() { if (key != "" && name ~ /^Quirsel/) print key "|" name "|" version }
        /^\[/ {
            flush()
            key = ""; name = ""; version = ""
            if ($0 ~ /\\\\Uninstall\\\\[^\\]+\]/) { key = $0; sub(/\].*/, "]", key) }
            next
        }
        key != "" && /^"DisplayName"=/ { name = $0; sub(/^"DisplayName"="/, "", name); sub(/"$/, "", name) }
        key != "" && /^"DisplayVersion"=/ { version = $0; sub(/^"DisplayVersion"="/, "", version); sub(/"$/, "", version) }
        END { flush() }
    ' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg"
}
# Registry keys of Quirsel's own, whatever their place.
quirsel_keys() {
    "$QUIRSEL_WINESERVER" -w
    grep -ih '^\[.*quirsel' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" || true
}
one_entry_with_version() { # VERSION
    local entries
    entries=$(program_entries)
    [ "$(printf '%s\n' "$entries" | grep -c .)" -eq 1 ] && [ "${entries##*|}" = "$1" ]
}
# The version resource's strings of an exe, each name followed by its value.
exe_version() { strings -a -el "$1" | grep -A1 -x ProductVersion | sed -n 2p; }
# FOLDER holds every file of ZIP's Quirsel folder, byte for byte.
holds_zip_files() { # ZIP FOLDER
    local member
    while read -r member; do
        case $member in */) continue ;; esac
        unzip -p "$1" "$member" | cmp -s - "$2/${member#Quirsel/}" || return 1
    done < <(zipinfo -1 "$1")
}
# FOLDER holds the files of ZIP's Quirsel folder and the uninstaller, no other.
holds_only() { # ZIP FOLDER
    [ "$( (zipinfo -1 "$1" | sed -n 's#^Quirsel/##p' | grep -v '/$' | grep .; echo uninstall.exe) | LC_ALL=C sort | tr '\n' ' ')" = \
      "$(cd "$2" && find . -mindepth 1 | sed 's#^\./##' | LC_ALL=C sort | tr '\n' ' ')" ]
}
install_silently() { # SETUP
    "$QUIRSEL_WINE" "$1" /S && "$QUIRSEL_WINESERVER" -w
}
uninstall_leaves_nothing() { # DESCRIPTION
    check "$1: the uninstaller runs silently" "$QUIRSEL_WINE" "$instdir/uninstall.exe" /S
    # It goes on from a copy of itself in the temporary folder.
    "$QUIRSEL_WINESERVER" -w
    check "$1: no install folder is left" test ! -e "$instdir"
    check "$1: no Start-menu entry is left" test ! -e "$menu_entry"
    check "$1: no entry is left among the installed programs" test -z "$(program_entries)"
    check "$1: no registry key of Quirsel is left" test -z "$(quirsel_keys)"
}

echo "-- the setup of $new over the setup of $old"
check "nothing is installed before" test -z "$(program_entries)"
check "the setup of $old installs silently" install_silently "$old_setup"
check "$old is among the installed programs, once" one_entry_with_version "$old"
check "the folder holds the files of $old" holds_zip_files "$old_zip" "$instdir"
check "the installed quirsel.exe is $old" test "$(exe_version "$instdir/quirsel.exe")" = "$old"
check "the setup of $new installs silently over it" install_silently "$new_setup"
check "one entry among the installed programs, with version $new" one_entry_with_version "$new"
check "the folder holds the files of $new" holds_zip_files "$new_zip" "$instdir"
check "the folder holds no other file" holds_only "$new_zip" "$instdir"
check "the installed quirsel.exe is $new" test "$(exe_version "$instdir/quirsel.exe")" = "$new"
check "the Start menu has a Quirsel entry" test -s "$menu_entry"
check "the installed quirsel.exe shows the menu" wine_shows_menu "$instdir/quirsel.exe"
uninstall_leaves_nothing "after the upgrade"

echo "-- the setup of $new over an older copy with a file $new does not ship"
# The older setup as it would be had that version shipped one more file
# (and its uninstaller known it).
stage=$work/stage-old
mkdir -p "$stage"
unzip -q "$old_zip" -d "$stage"
printf 'Note of an older version.\r\n' > "$stage/Quirsel/NOTE-OLD.txt"
# shellcheck disable=SC2016 # NSIS's own variables, not the shell's
sed -e 's/^\( *\)File "${STAGE}\\quirsel.exe"$/&\n\1File "${STAGE}\\NOTE-OLD.txt"/' \
    -e 's/^\( *\)Delete "$INSTDIR\\quirsel.exe"$/&\n\1Delete "$INSTDIR\\NOTE-OLD.txt"/' \
    "$old_build/quirsel.nsi" > "$work/old-more.nsi"
old_more=$work/quirsel-$old-more-setup.exe
makensis -V1 -DSTAGE="$stage/Quirsel" -DICON="$old_build/quirsel.ico" -DOUTFILE="$old_more" "$work/old-more.nsi"
check "that older setup installs silently" install_silently "$old_more"
check "it put its extra file in the folder" test -s "$instdir/NOTE-OLD.txt"
check "the setup of $new installs silently over it" install_silently "$new_setup"
check "the file $new does not ship is gone" test ! -e "$instdir/NOTE-OLD.txt"
check "one entry among the installed programs, with version $new" one_entry_with_version "$new"
check "the folder holds the files of $new" holds_zip_files "$new_zip" "$instdir"
check "the folder holds no other file" holds_only "$new_zip" "$instdir"
uninstall_leaves_nothing "after that upgrade"

echo "-- the zip of $new unpacked over the zip of $old"
folder=$work/portable
check "the zip of $old unpacks" unzip -q "$old_zip" -d "$folder"
check "its quirsel.exe is $old" test "$(exe_version "$folder/Quirsel/quirsel.exe")" = "$old"
check "the zip of $new unpacks over it" unzip -q -o "$new_zip" -d "$folder"
check "the folder holds the files of $new" holds_zip_files "$new_zip" "$folder/Quirsel"
check "its quirsel.exe is $new" test "$(exe_version "$folder/Quirsel/quirsel.exe")" = "$new"
check "its quirsel.exe shows the menu" wine_shows_menu "$folder/Quirsel/quirsel.exe"

echo "upgrade checks: $failures failed"
[ "$failures" -eq 0 ]
