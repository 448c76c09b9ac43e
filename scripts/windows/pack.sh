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
set -euo pipefail

stage=$1 folder=$2 zip_file=$3 setup=$4 nsi=$5 icon=$6
here=$(cd "$(dirname "$0")/../.." && pwd)

epoch=${SOURCE_DATE_EPOCH:-}
if [ -z "$epoch" ]; then
    epoch=$(git -C "$here" log -1 --format=%ct 2>/dev/null || stat -c %Y "$here/data/changelog")
fi

cd "$stage"
chmod 0755 "$folder"
find "$folder" -type f -exec chmod 0644 {} +
chmod 0755 "$folder/quirsel.exe"
find "$folder" -exec touch -h -d "@$epoch" {} +

mapfile -t members < <(find "$folder" -mindepth 1 | LC_ALL=C sort)
rm -f "$zip_file"
TZ=UTC zip -q -X -9 "$zip_file" "$folder/" "${members[@]}"

makensis -V2 -DSTAGE="$stage/$folder" -DICON="$icon" -DOUTFILE="$setup" "$nsi"
