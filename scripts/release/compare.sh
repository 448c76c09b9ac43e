#!/usr/bin/env bash
# Compares two dist/ folders of `make release` file by file, as two runs
# from one commit should give them:
#   scripts/release/compare.sh DIST_A DIST_B
# One line per file: "same", "unsigned" (the same once the Authenticode
# signatures are removed), or "DIFFERENT". The signatures (SHA256SUMS.asc,
# InRelease, Release.gpg) are signed anew each run and are only listed.
# A Windows program or installer that differs is compared again without its
# signature (osslsigncode remove-signature), the zip member by member, each
# program in it so too; SHA256SUMS and the winget and Scoop manifests, which
# name the hashes of the signed files, are compared with each such hash read
# as the name of its file. Fails when a file is in one folder only, or when
# a file that must be reproducible differs: the Debian packages, the Windows
# zip and installer, the manifests, the web tarball and folder, the release
# notes, SHA256SUMS and every index of the APT repository.
#
# With a time stamp (QUIRSEL_CODESIGN_TIMESTAMP_URL) each signature carries
# the time it was made, and the uninstaller's is packed inside the installer:
# compare releases made without a time-stamp server.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DIST_A DIST_B" >&2; exit 2; }
a=$1 b=$2
codesign=$(cd "$(dirname "$0")" && pwd)/codesign.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
# The hashes of the files that are the same but for their signatures, each
# standing for the file's name in the texts that name them.
declare -A signed_hash=()

Unsigned_same() { # FILE_A FILE_B
    "$codesign" unsigned "$1" "$work/a.exe" && "$codesign" unsigned "$2" "$work/b.exe" &&
        cmp -s "$work/a.exe" "$work/b.exe"
}
Zip_same() { # ZIP_A ZIP_B: the same members, alike but for their signatures
    local m
    rm -rf "$work/za" "$work/zb"
    unzip -q "$1" -d "$work/za" && unzip -q "$2" -d "$work/zb" || return 1
    [ "$(cd "$work/za" && find . | LC_ALL=C sort)" = "$(cd "$work/zb" && find . | LC_ALL=C sort)" ] || return 1
    while IFS= read -r m; do
        cmp -s "$work/za/$m" "$work/zb/$m" && continue
        case "$m" in *.exe) Unsigned_same "$work/za/$m" "$work/zb/$m" || return 1 ;; *) return 1 ;; esac
    done < <(cd "$work/za" && find . -type f)
}
Remember() { # FILE_A FILE_B NAME
    local h
    for h in "$(sha256sum <"$1" | cut -d' ' -f1)" "$(sha256sum <"$2" | cut -d' ' -f1)"; do
        signed_hash[$h]=$3
    done
}
# A text with every remembered hash, in either case, as its file's name.
Named() {
    local script= h
    for h in "${!signed_hash[@]}"; do
        script+="s/$h/<${signed_hash[$h]//\//\\/}>/g;s/${h^^}/<${signed_hash[$h]//\//\\/}>/g;"
    done
    sed "$script" "$1"
}

files=$( { (cd "$a" && find . -type f); (cd "$b" && find . -type f); } | sed 's|^\./||' | LC_ALL=C sort -u)
later=()
while IFS= read -r f; do
    if [ ! -f "$a/$f" ] || [ ! -f "$b/$f" ]; then
        printf '%-10s %s\n' MISSING "$f (in $([ -f "$a/$f" ] && echo "$a" || echo "$b") only)"
        status=1
        continue
    fi
    case "$f" in
    *.asc | */InRelease | */Release.gpg)
        printf '%-10s %s\n' signature "$f"
        continue
        ;;
    esac
    if cmp -s "$a/$f" "$b/$f"; then
        printf '%-10s %s\n' same "$f"
        continue
    fi
    result=DIFFERENT
    case "$f" in
    *.exe) ! Unsigned_same "$a/$f" "$b/$f" 2>/dev/null || result=unsigned ;;
    *.zip) ! Zip_same "$a/$f" "$b/$f" 2>/dev/null || result=unsigned ;;
    */SHA256SUMS | *.yaml | *.json)
        later+=("$f")
        continue
        ;;
    esac
    [ "$result" = DIFFERENT ] || Remember "$a/$f" "$b/$f" "$(basename "$f")"
    printf '%-10s %s\n' "$result" "$f"
    [ "$result" != DIFFERENT ] || status=1
done <<<"$files"
# The manifests first: SHA256SUMS names quirsel.json's hash too.
mapfile -t ordered < <(printf '%s\n' "${later[@]}" | grep -v 'SHA256SUMS$'; printf '%s\n' "${later[@]}" | grep 'SHA256SUMS$')
for f in "${ordered[@]}"; do
    if cmp -s <(Named "$a/$f") <(Named "$b/$f"); then
        printf '%-10s %s\n' unsigned "$f"
        Remember "$a/$f" "$b/$f" "$(basename "$f")"
    else
        printf '%-10s %s\n' DIFFERENT "$f"
        status=1
    fi
done
exit "$status"
