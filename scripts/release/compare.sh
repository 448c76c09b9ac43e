#!/usr/bin/env bash
# Compares two dist/ folders of `make release` file by file, as two runs
# from one commit should give them:
#   scripts/release/compare.sh DIST_A DIST_B
# One line per file: "same" or "DIFFERENT". The signatures (SHA256SUMS.asc,
# InRelease, Release.gpg) are signed anew each run and are only listed;
# SHA256SUMS differs exactly when a file it names does. Fails when a file is
# in one folder only, or when a file that must be reproducible differs:
# the Debian packages, the Windows zip and installer, the web tarball and
# folder, the release notes, SHA256SUMS and every index of the APT
# repository.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DIST_A DIST_B" >&2; exit 2; }
a=$1 b=$2
status=0
files=$( { (cd "$a" && find . -type f); (cd "$b" && find . -type f); } | sed 's|^\./||' | LC_ALL=C sort -u)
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
    else
        printf '%-10s %s\n' DIFFERENT "$f"
        status=1
    fi
done <<<"$files"
exit "$status"
