#!/usr/bin/env bash
# Packs the staged files of a Windows build into the portable zip and the
# installer (run by the build's windows-packages target):
#   scripts/windows/pack.sh STAGE FOLDER ZIP SETUP NSI ICON
# STAGE/FOLDER holds the files; FOLDER is the zip's one top folder.
#
# Two builds of one commit give the same bytes: every file gets the same
# modes and the time of SOURCE_DATE_EPOCH (the last commit's time unless
# set; scripts/windows/build.sh sets it), the zip lists them in a fixed
# order with DOS times in UTC and without the owner and the Unix time
# fields, and the installer stores the same times.
#
# With a code-signing certificate in the environment (scripts/release/
# codesign.sh says which variables), quirsel.exe is signed before it is
# packed, the uninstaller before the installer packs it, and the installer
# last; the signing time is the same SOURCE_DATE_EPOCH. Without one the
# files are unsigned, and the same bytes as ever.
set -euo pipefail

stage=$1 folder=$2 zip_file=$3 setup=$4 nsi=$5 icon=$6
here=$(cd "$(dirname "$0")/../.." && pwd)

epoch=${SOURCE_DATE_EPOCH:-}
if [ -z "$epoch" ]; then
    epoch=$(git -C "$here" log -1 --format=%ct 2>/dev/null || stat -c %Y "$here/data/changelog")
fi

codesign=$here/scripts/release/codesign.sh
signer=$("$codesign" status)

cd "$stage"
rm -f "$zip_file" "$setup"
if [ "$signer" != unsigned ]; then
    echo "Signing for $signer"
    SOURCE_DATE_EPOCH=$epoch "$codesign" sign "$folder/quirsel.exe"
fi
chmod 0755 "$folder"
find "$folder" -type f -exec chmod 0644 {} +
chmod 0755 "$folder/quirsel.exe"
find "$folder" -exec touch -h -d "@$epoch" {} +

mapfile -t members < <(find "$folder" -mindepth 1 | LC_ALL=C sort)
TZ=UTC zip -q -X -9 "$zip_file" "$folder/" "${members[@]}"

if [ "$signer" = unsigned ]; then
    makensis -V2 -DSTAGE="$stage/$folder" -DICON="$icon" -DOUTFILE="$setup" "$nsi"
    exit 0
fi
# makensis names its temporary uninstaller in TMPDIR and puts that name into
# the signing command (%1): a folder of plain letters keeps it one word.
nsis_tmp=$(mktemp -d /tmp/quirsel-nsis.XXXXXX)
trap 'rm -rf "$nsis_tmp"' EXIT
TMPDIR=$nsis_tmp QUIRSEL_CODESIGN_TOOL=$codesign SOURCE_DATE_EPOCH=$epoch \
    makensis -V2 -DSIGN_UNINSTALLER -DSTAGE="$stage/$folder" -DICON="$icon" -DOUTFILE="$setup" "$nsi"
SOURCE_DATE_EPOCH=$epoch "$codesign" sign "$setup" || { rm -f "$setup"; exit 1; }
