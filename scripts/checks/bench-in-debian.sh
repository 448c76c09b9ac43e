#!/usr/bin/env bash
# Runs `make bench` in a fresh root of a Debian release, from the current
# commit, so that the table is also had with that release's Qt (Debian 13:
# Qt 6.8):
#
#   scripts/checks/bench-in-debian.sh bookworm|trixie
#
# The root is made as for `make test-debian12`/`make test-debian13` (the
# bare root is kept as an archive in QUIRSEL_ROOT_CACHE, default
# ~/.cache/quirsel) and goes away at the end. The bench's own packages are
# installed in the root by scripts/install-deps.sh; the table goes to
# standard output. Needs root (asks sudo for it).
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 bookworm|trixie" >&2; exit 2; }
release=$1
shift
case "$release" in
bookworm | trixie) ;;
*) echo "usage: $0 bookworm|trixie" >&2; exit 2 ;;
esac

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUIRSEL_ROOT_CACHE-$HOME/.cache/quirsel}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "$(id -u)" -ne 0 ]; then
    exec sudo env JOBS="$jobs" QUIRSEL_ROOT_CACHE="$cache" "$0" "$release"
fi

source "$repo/scripts/debian/root.sh"

step "debootstrap present" need_debootstrap
step "the Debian archive" find_archive
step "a fresh $release root" make_root
step "mounts" mount_root
step "the current commit" copy_commit
step "the bench's packages" in_root /root/quirsel/scripts/install-deps.sh --bench
in_root dpkg-query -W -f='qt6-base-dev ${Version}\n' qt6-base-dev
# The build's own output, then the table.
in_root sh -c 'export XDG_RUNTIME_DIR=/tmp/quirsel-runtime && mkdir -p -m 700 "$XDG_RUNTIME_DIR" &&
    make -C /root/quirsel JOBS="$1" bench' bench "$jobs"
