#!/usr/bin/env bash
# Checks Quirsel on a fresh Debian release, from the current commit:
#
#   scripts/debian/test-in-debian.sh bookworm|trixie [ARCH]
#
# makes a minimal root of that release, runs `make test` (warnings as
# errors) and `make package` in it, installs the package it built, starts it
# and removes it again, and does the same with the package built on this
# machine (build/quirsel_*.deb, made with `make package` when there is
# none), and runs this machine's palette tests against the root's Qt. Prints
# one line per step with its result and time; on a failure, the end of that
# step's output.
#
# With ARCH, another Debian architecture than this machine's (arm64, armhf),
# the root is of that architecture, made and run under qemu-user-static
# (scripts/debian/emulation.sh), and only the package built for it here
# (build-ARCH/quirsel_*_ARCH.deb, made with `make package ARCH=...` when
# there is none) is installed, started and removed there: its suite runs
# under emulation with `make test ARCH=...`.
#
# Needs root for debootstrap, mounts and chroot (asks sudo for it). The root
# lives in a temporary folder that goes away at the end, also on failure or
# interrupt. Only the bare root is kept, as an archive in QUIRSEL_ROOT_CACHE
# (default ~/.cache/quirsel; empty: keep none), made afresh when older than a
# week. JOBS sets the parallel build jobs (default: every processor). The
# archive address is the one this machine's own apt sources use.
set -euo pipefail

usage() {
    echo "usage: $0 bookworm|trixie [arm64|armhf]" >&2
    exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
release=$1
case "$release" in
bookworm | trixie) ;;
*) usage ;;
esac
host_arch=$(dpkg --print-architecture)
arch=${2:-$host_arch}
case "$arch" in
"$host_arch" | arm64 | armhf) ;;
*) usage ;;
esac

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUIRSEL_ROOT_CACHE-$HOME/.cache/quirsel}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "$(id -u)" -ne 0 ]; then
    exec sudo env JOBS="$jobs" QUIRSEL_ROOT_CACHE="$cache" "$0" "$@"
fi

# The root, its steps and its clean-up.
source "$repo/scripts/debian/root.sh"

# Installs a package in the root, starts the program headless, checks that
# it is still running after a few seconds (more under emulation, where
# starting takes longer), ends it, and removes the package again, checking
# that none of its files is left.
up_seconds=3
[ "$arch" = "$host_arch" ] || up_seconds=15
try_package() {
    local deb=$1
    in_root "${apt_get[@]}" install -y --no-install-recommends "$deb"
    in_root dpkg-query -W -f='${Version} ${Depends}\n' quirsel
    in_root sh -c '
        export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/quirsel-runtime
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
        quirsel >/tmp/quirsel.out 2>&1 &
        pid=$!
        sleep '"$up_seconds"'
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            echo "quirsel ended by itself (status $?):"
            cat /tmp/quirsel.out
            exit 1
        fi
        kill "$pid"
        wait "$pid" || true
        cat /tmp/quirsel.out'
    in_root sh -c 'dpkg-query -L quirsel | while read -r f; do [ -d "$f" ] || echo "$f"; done' >"$work/files"
    in_root "${apt_get[@]}" purge -y quirsel
    local left=0 f
    while read -r f; do
        if [ -e "$root$f" ]; then
            echo "left behind: $f"
            left=1
        fi
    done <"$work/files"
    return "$left"
}

# The newest of the machine's own packages, if there is one.
Newest() {
    local deb newest=
    for deb in "$repo"/build/quirsel_*.deb; do
        if [ -f "$deb" ] && { [ -z "$newest" ] || [ "$deb" -nt "$newest" ]; }; then
            newest=$deb
        fi
    done
    echo "$newest"
}

host_package() {
    host_deb=$(Newest)
    if [ -z "$host_deb" ]; then
        make -C "$repo" package JOBS="$jobs"
        host_deb=$(Newest)
        note="$(basename "$host_deb"), made now"
    else
        note="$(basename "$host_deb")"
    fi
    [ -n "$host_deb" ]
}

root_package() {
    in_root sh -c 'cd /root/quirsel && make package JOBS='"$jobs"
    root_deb=$(cd "$root" && ls root/quirsel/build/quirsel_*.deb)
    note="$(dpkg-deb -f "$root/$root_deb" Depends)"
}

copy_host_package() {
    mkdir -p "$root/root/host"
    cp "$host_deb" "$root/root/host/"
}

# The look test built on this machine, run against the root's Qt: a build
# made with an older Qt still sets every colour role of the Qt it runs on.
host_look() {
    local here there
    here=$(dpkg-query -W -f='${Version}' qt6-base-dev)
    there=$(in_root dpkg-query -W -f='${Version}' qt6-base-dev)
    if [ ! -x "$repo/build/tests/tst_look" ]; then
        note="skipped: no build/tests/tst_look here"
        return
    fi
    if dpkg --compare-versions "$there" lt "$here"; then
        note="skipped: Qt $there there is older than Qt $here here"
        return
    fi
    cp "$repo/build/tests/tst_look" "$root/root/host/"
    in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/quirsel-runtime /root/host/tst_look \
        application_palette_leaves_nothing_to_the_theme accent_is_the_selection_colour windows_keep_the_light_palette
    note="built with Qt $here, run with Qt $there"
}

# The package built here for the root's architecture, of this commit's
# version: made now with `make package ARCH=...` when there is none.
arch_package() {
    local version
    version=$("$repo/scripts/release/version.sh" "$repo")
    arch_deb=$repo/build-$arch/quirsel_${version}_$arch.deb
    if [ -f "$arch_deb" ]; then
        note="$(basename "$arch_deb") of $(date -r "$arch_deb" '+%F %H:%M')"
        return 0
    fi
    echo "No $arch_deb here yet: making it with make package ARCH=$arch"
    if ! make -C "$repo" package ARCH="$arch" JOBS="$jobs"; then
        echo "make package ARCH=$arch failed (its output is above), so there is no package for $arch to try"
        return 1
    fi
    if [ ! -f "$arch_deb" ]; then
        echo "make package ARCH=$arch ended well but wrote no $arch_deb"
        return 1
    fi
    note="$(basename "$arch_deb"), made now"
}

# What the program is, and whether it runs here, under qemu.
copy_arch_package() {
    mkdir -p "$root/root/host"
    cp "$arch_deb" "$root/root/host/"
    note="$(in_root uname -m), $(dpkg-deb -f "$arch_deb" Architecture) package"
}

if [ "$arch" != "$host_arch" ]; then
    echo "Quirsel for $arch on Debian $release under qemu, commit $(git -C "$repo" rev-parse --short HEAD), $jobs jobs"
    step "package built here for $arch" arch_package
    step "debootstrap" need_debootstrap
    step "archive address" find_archive
    step "root of $release for $arch" make_root
    step "mounts" mount_root
    step "copy of the package" copy_arch_package
    step "the package: install, start, remove" try_package "/root/host/$(basename "$arch_deb")"
    exit 0
fi

echo "Quirsel on Debian $release, commit $(git -C "$repo" rev-parse --short HEAD), $jobs jobs"
step "package built on this machine" host_package
step "debootstrap" need_debootstrap
step "archive address" find_archive
step "root of $release" make_root
step "mounts" mount_root
step "copy of the commit" copy_commit
step "make test, warnings as errors" in_root make -C /root/quirsel test JOBS="$jobs" CMAKE_FLAGS=-DQUIRSEL_WERROR=ON
step "make package" root_package
step "its package: install, start, remove" try_package "/$root_deb"
step "copy of this machine's package" copy_host_package
step "that package: install, start, remove" try_package "/root/host/$(basename "$host_deb")"
step "this machine's look test there" host_look
