#!/usr/bin/env bash
# Checks that the Windows zip and setup are reproducible: clones the last
# commit of this repository twice, into two folders of different names and
# depths, cross-builds each one after the other (so at different times)
# under different umasks, and compares the two zips and the two setups
# byte for byte. Uncommitted changes are not part of the check.
#   scripts/windows/check-reproducible.sh HOST_BUILD [JOBS]
# HOST_BUILD is a finished build for this machine, whose tools draw the
# icon of both (scripts/windows/build.sh).
set -euo pipefail

source=$(cd "$(dirname "$0")/../.." && pwd)
host_build=$(cd "$1" && pwd)
jobs=${2:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-win-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

clones=("$work/a/quirsel" "$work/another-folder/one-level-deeper/quirsel")
umasks=(022 002)
for i in 0 1; do
    clone=${clones[$i]}
    mkdir -p "$(dirname "$clone")"
    git clone --quiet --no-hardlinks "$source" "$clone"
    echo "Building for Windows in $clone (umask ${umasks[$i]})"
    # Only the clone's own time stamps, whatever the caller's, and unsigned
    # files (two signed releases: scripts/release/compare.sh).
    if ! (umask "${umasks[$i]}" && env -u SOURCE_DATE_EPOCH -u QUIRSEL_CODESIGN_PKCS12 -u QUIRSEL_CODESIGN_CERT \
          -u QUIRSEL_CODESIGN_KEY -u QUIRSEL_CODESIGN_PASSWORD_FILE -u QUIRSEL_CODESIGN_TIMESTAMP_URL \
          "$clone/scripts/windows/build.sh" "$host_build" "$clone/build-windows" "$jobs") >"$clone.log" 2>&1; then
        tail -n 40 "$clone.log" >&2
        fail "the Windows build in $clone"
    fi
done

status=0
for pattern in 'quirsel-*-win64.zip' 'quirsel-*-win64-setup.exe'; do
    files=()
    for clone in "${clones[@]}"; do
        files+=("$(find "$clone/build-windows" -maxdepth 1 -name "$pattern")")
    done
    name=$(basename "${files[0]}")
    if cmp -s "${files[0]}" "${files[1]}"; then
        echo "reproducible: $name $(sha256sum < "${files[0]}" | cut -d' ' -f1)"
        continue
    fi
    status=1
    echo "FAIL: the two copies of $name differ" >&2
    case $name in
    *.zip) diff <(zipinfo -v "${files[0]}") <(zipinfo -v "${files[1]}") >&2 || true ;;
    esac
    cmp -l "${files[0]}" "${files[1]}" | head -n 20 >&2 || true
done
# Where a difference starts, when there is one: the program itself.
if [ "$status" -ne 0 ]; then
    cmp -l "${clones[0]}/build-windows/quirsel.exe" "${clones[1]}/build-windows/quirsel.exe" | head -n 20 >&2 || true
fi
exit $status
