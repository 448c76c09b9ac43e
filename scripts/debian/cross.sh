#!/usr/bin/env bash
# Builds Quirsel for another Debian architecture, and tests it there:
#
#   scripts/debian/cross.sh arm64|armhf package
#   scripts/debian/cross.sh arm64|armhf test [HOST_SCREENSHOTS]
#
# Both build in build-<arch>/ of this repository, against Debian 12's own Qt
# for that architecture, with Debian's cross compilers: in a Debian 12 root
# of this machine's architecture with the other one added to its dpkg
# (multiarch), so that this machine's packages and its dpkg are left alone.
# `package` writes build-<arch>/quirsel_<version>_<arch>.deb. `test` runs
# the whole suite (CTest, every label, the storms at full length) under
# qemu-user-static through binfmt_misc, then draws every window and compares
# the pictures with HOST_SCREENSHOTS, those of this machine's build (`make
# screenshots`), byte for byte.
#
# Needs root for the root's mounts and chroot (asks sudo for it). The root,
# with its compilers and libraries, is kept as an archive in
# QUIRSEL_ROOT_CACHE (default ~/.cache/quirsel; empty: keep none), made
# afresh when older than a week; the repository is mounted into it at its own
# path. JOBS sets the parallel jobs (default: every processor), CMAKE_FLAGS
# adds to the configuration.
set -euo pipefail

usage() {
    echo "usage: $0 arm64|armhf package|test [HOST_SCREENSHOTS]" >&2
    exit 2
}
[ $# -ge 2 ] && [ $# -le 3 ] || usage
target=$1
what=$2
host_shots=${3:-}
case "$target" in arm64 | armhf) ;; *) usage ;; esac
case "$what" in package | test) ;; *) usage ;; esac

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUIRSEL_ROOT_CACHE-$HOME/.cache/quirsel}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ "$what" = test ]; then
    if [ -z "$host_shots" ] || [ -z "$(ls "$host_shots"/*.png 2>/dev/null)" ]; then
        echo "no pictures of this machine's build in '$host_shots' (make screenshots)" >&2
        exit 1
    fi
    host_shots=$(cd "$host_shots" && pwd)
fi

if [ "$(id -u)" -ne 0 ]; then
    exec sudo env JOBS="$jobs" QUIRSEL_ROOT_CACHE="$cache" CMAKE_FLAGS="${CMAKE_FLAGS:-}" "$0" "$@"
fi

# The packages are for Debian 12, which Raspberry Pi OS is; the root that
# builds them is of this machine's architecture.
release=bookworm
arch=
source "$repo/scripts/debian/root.sh"
build=$repo/build-$target

# The cross compilers, the target's Qt and GoogleTest beside this machine's
# Qt tools, and what the package test runs (lintian, hardening-check, man),
# installed by the project's own list; kept as an archive of the whole root.
provision() {
    local archive=${cache:+$cache/debian-$release-$arch-cross-$target.tar}
    if Fresh "$archive"; then
        tar --numeric-owner -xpf "$archive" -C "$root"
        note="from the cached root of $(date -r "$archive" +%F)"
    else
        note="installed"
    fi
    mount_root
    in_root dpkg --add-architecture "$target"
    install -m 755 "$repo/scripts/install-deps.sh" "$root/usr/local/bin/quirsel-install-deps"
    in_root quirsel-install-deps "crossbuild-essential-$target" "qt6-base-dev:$target" \
        "libgtest-dev:$target" man-db
    # The repository is root's here whoever owns it outside.
    in_root git config --system safe.directory '*'
    if [ -n "$archive" ] && [ "$note" = installed ]; then
        save_root "$archive"
        note="installed, cached"
    fi
}

# The repository at its own path, and the git folder of a worktree beside it:
# the package's time stamps come from the last commit.
mount_repo() {
    local git_dir
    bind_into_root "$repo"
    git_dir=$(git -C "$repo" rev-parse --path-format=absolute --git-common-dir)
    case "$git_dir/" in
    "$repo"/*) ;;
    *) bind_into_root "$git_dir" ;;
    esac
}

# A command in the root, in the repository, for the target architecture.
In_build() {
    in_root env DEB_HOST_ARCH="$target" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/quirsel-runtime \
        sh -c 'umask 022 && mkdir -p -m 700 "$XDG_RUNTIME_DIR" && cd "$0" && exec "$@"' "$repo" "$@"
}

configure() {
    # shellcheck disable=SC2086 # CMAKE_FLAGS is a list of flags
    In_build cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRSEL_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/debian/$target.cmake" ${CMAKE_FLAGS:-}
    note=$(grep -o 'Hardening: .*' "$step_log" || true)
}

compile() {
    In_build cmake --build "$build" -j "$jobs"
    note=$(file -b "$build/quirsel" | cut -d, -f1-2)
}

package() {
    rm -f "$build"/quirsel_*.deb
    In_build sh -c "cd '$build' && cpack -G DEB"
    deb=$(ls "$build"/quirsel_*_"$target".deb)
    note="$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
}

run_tests() {
    local status=0
    In_build ctest --test-dir "$build" --output-on-failure -j "$jobs" >"$work/ctest.log" 2>&1 || status=$?
    cp "$work/ctest.log" "$build/ctest-emulated.log"
    cat "$work/ctest.log"
    note=$(grep -E '^[0-9]+% tests passed' "$work/ctest.log" || true)
    return "$status"
}

# Every window drawn here, at scale 1 and 2, against this machine's build:
# the same bytes, or else the same pixels but for antialiased ones rounded
# one level (of 255) the other way, as the raster engine of a 32-bit build
# may (scripts/checks/compare-pictures.py).
screenshots() {
    local shots=$build/screenshots picture name same=0 near=0 differ=0 found
    rm -rf "$shots"
    In_build env QT_QPA_PLATFORM="offscreen:configfile=$repo/tools/screenshot-screen.json" \
        "$build/quirsel-screenshots" "$shots"
    In_build env QT_QPA_PLATFORM="offscreen:configfile=$repo/tools/screenshot-screen.json" QT_SCALE_FACTOR=2 \
        "$build/quirsel-screenshots" "$shots"
    for picture in "$host_shots"/*.png; do
        name=$(basename "$picture")
        if cmp -s "$picture" "$shots/$name"; then
            echo "same bytes: $name"
            same=$((same + 1))
        elif [ ! -f "$shots/$name" ]; then
            echo "MISSING: $name"
            differ=$((differ + 1))
        elif found=$("$repo/scripts/checks/compare-pictures.py" "$picture" "$shots/$name" 1); then
            echo "within one level: $name: $found"
            near=$((near + 1))
            note_near+="${note_near:+; }$name: $found"
        else
            echo "DIFFERENT: $name: $found"
            differ=$((differ + 1))
        fi
    done
    note="$same the same bytes as on $(dpkg --print-architecture), $near within one level${note_near:+ ($note_near)}, $differ different"
    [ "$same" -gt 0 ] && [ "$differ" -eq 0 ]
}
note_near=

echo "Quirsel for $target (Debian $release, cross-built), commit $(git -C "$repo" rev-parse --short HEAD), $jobs jobs"
emulation() {
    need_emulation "$target"
    note=$(paste -sd ';' "$step_log")
}
step "emulation of $target" emulation
step "debootstrap" need_debootstrap
step "archive address" find_archive
if [ -n "$cache" ] && [ -f "$cache/debian-$release-$arch-cross-$target.tar" ] &&
   [ -n "$(find "$cache/debian-$release-$arch-cross-$target.tar" -mtime -7)" ]; then
    mkdir "$root"
else
    step "root of $release" make_root
fi
step "cross compilers, Qt for $target" provision
step "the repository in the root" mount_repo
step "configure for $target" configure
step "build" compile
case "$what" in
package)
    step "package" package
    echo "$deb"
    ;;
test)
    step "ctest under qemu" run_tests
    step "screenshots against $(dpkg --print-architecture)'s" screenshots
    ;;
esac
# Built through sudo: the build folder goes back to whoever asked for it.
if [ -n "${SUDO_UID:-}" ] && [ "${SUDO_UID:-0}" != 0 ]; then
    chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$build"
fi
