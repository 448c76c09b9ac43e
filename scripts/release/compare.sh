#!/usr/bin/env bash
# Compares two dist/ folders of `make release` file by file, as two runs
# from one commit should give them:
#   scripts/release/compare.sh DIST_A DIST_B
# One line per file: "same" or "DIFFERENT". The signatures (SHA256SUMS.asc,
# InRelease, Release.gpg) are signed anew each run and are only listed;
# SHA256SUMS differs exactly when a file it names does. Fails when a file is
# in one folder only, or when a file that must be reproducible differs:
# the Debian packages, the web tarball and folder, the release notes and
# every index of the APT repository. The Windows files are reported alike
# but do not fail the comparison (docs/releasing.md says why).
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
        case "$f" in
        *-win64.zip | *-win64-setup.exe | */SHA256SUMS) ;;
        *) status=1 ;;
        esac
    fi
done <<<"$files"
exit "$status"
