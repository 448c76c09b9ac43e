#!/usr/bin/env bash
# Checks that the Debian package is reproducible: clones the last commit of
# this repository twice, into two folders of different names and depths,
# builds each with `make package` one after the other (so at different
# times) and under different umasks, and compares the two .deb files byte
# for byte. Uncommitted changes are not part of the check.
# Usage: scripts/debian/check-reproducible.sh [ARCH]   (JOBS=N sets the build jobs)
# With ARCH (arm64, armhf), the packages are those of `make package ARCH=...`.
set -euo pipefail
arch=${1:-}
source=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${JOBS:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-reproducible.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

clones=("$work/a/quirsel" "$work/another-folder/one-level-deeper/quirsel")
umasks=(022 002)
debs=()
for i in 0 1; do
    clone=${clones[$i]}
    mkdir -p "$(dirname "$clone")"
    git clone --quiet --no-hardlinks "$source" "$clone"
    echo "Building the package in $clone (umask ${umasks[$i]})"
    # Only the clone's own settings: none of the caller's make variables.
    if ! (umask "${umasks[$i]}" && cd "$clone" &&
          env -u BUILD -u CMAKE_FLAGS -u MAKEFLAGS -u MFLAGS make package JOBS="$jobs" ${arch:+ARCH="$arch"}) >"$clone.log" 2>&1; then
        tail -n 40 "$clone.log" >&2
        fail "make package in $clone"
    fi
    debs+=("$(ls "$clone"/build${arch:+-$arch}/quirsel_*.deb)")
done

if cmp -s "${debs[0]}" "${debs[1]}"; then
    echo "reproducible: $(basename "${debs[0]}") $(sha256sum < "${debs[0]}" | cut -d' ' -f1)"
    exit 0
fi
# Where they differ: the archive's members, their modes, owners and times,
# then the files themselves.
describe() {
    ar tv "$1"
    dpkg-deb --ctrl-tarfile "$1" | tar -tv --numeric-owner --full-time
    dpkg-deb --fsys-tarfile "$1" | tar -tv --numeric-owner --full-time
}
diff <(describe "${debs[0]}") <(describe "${debs[1]}") >&2 || true
for i in 0 1; do
    dpkg-deb -R "${debs[$i]}" "$work/unpacked$i"
done
diff -r "$work/unpacked0" "$work/unpacked1" >&2 || true
cmp "${debs[0]}" "${debs[1]}" >&2 || true
fail "the two packages differ"
