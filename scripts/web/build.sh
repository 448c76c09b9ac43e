#!/usr/bin/env bash
# Builds the core for the browser with Debian 13's emscripten:
#
#   scripts/web/build.sh [--test]
#
# configures build-web/ (the core alone, -DQUIRSEL_GUI=OFF, with the
# emscripten toolchain), builds the core's suites, the fuzz corpus replays
# and the module the page loads (src/web/), whose .js and .wasm land in
# build-web/site/; with --test it then runs them all under Node with CTest.
#
# Debian 12's emscripten (3.1.6) cannot build the number rules, so on
# Debian 12 all of it runs in a minimal Debian 13 root (scripts/debian/root.sh;
# needs root, asks sudo for it) into which this folder is bound at its own
# path, so that build-web/ is written here. The root with the web toolchain
# installed is kept as a second archive beside the bare one in
# QUIRSEL_ROOT_CACHE (default ~/.cache/quirsel; empty: keep none), made
# afresh when older than a week. On Debian 13 and later it runs here,
# installing the packages it needs. JOBS sets the parallel build jobs.
set -euo pipefail

test=no
test_flag=()
if [ "${1:-}" = "--test" ]; then
    test=yes
    test_flag=(--test)
    shift
fi
here=no
if [ "${1:-}" = "--here" ]; then # already where Debian 13's emscripten is
    here=yes
    shift
fi
[ $# -eq 0 ] || {
    echo "usage: $0 [--test]" >&2
    exit 2
}

repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$repo/build-web
cache=${QUIRSEL_ROOT_CACHE-$HOME/.cache/quirsel}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# What the build needs from Debian 13: the compiler, Node for the tests and
# the crosscompiling emulator, the number reader's header and GoogleTest's
# source, built with the suites.
web_packages=(emscripten nodejs cmake make libfast-float-dev googletest)

# The build itself, where Debian 13's emscripten is installed.
build_here() {
    emcmake cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DQUIRSEL_GUI=OFF -DQUIRSEL_WERROR=ON
    cmake --build "$build" -j "$jobs"
    if [ "$test" = yes ]; then
        ctest --test-dir "$build" --output-on-failure -j "$jobs"
    fi
}

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ "$here" = yes ] || [ "$codename" != bookworm ]; then
    if [ "$here" = no ]; then
        "$repo/scripts/install-deps.sh" "${web_packages[@]}"
    fi
    emcc --version | head -n 1
    build_here
    exit 0
fi

# Debian 12: in a Debian 13 root.
if [ "$(id -u)" -ne 0 ]; then
    exec sudo env JOBS="$jobs" QUIRSEL_ROOT_CACHE="$cache" "$0" "${test_flag[@]}"
fi
owner=$(stat -c %u:%g "$repo")
release=trixie
source "$repo/scripts/debian/root.sh"

web_archive=
if [ -n "$cache" ]; then
    web_archive=$cache/debian-$release-web.tar
fi

Missing() {
    local p
    for p in "${web_packages[@]}"; do
        in_root dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
    done
}

# The root with the web toolchain: unpacked from its archive when that is
# less than a week old, otherwise the bare root with the packages installed,
# archived for the next run. Mounted either way.
web_root() {
    if Fresh "$web_archive"; then
        mkdir "$root"
        tar --numeric-owner -xpf "$web_archive" -C "$root"
        mount_root
        local missing
        missing=$(Missing)
        if [ -z "$missing" ]; then
            note="from the cached web root of $(date -r "$web_archive" +%F)"
            return
        fi
        # The list of packages grew since the archive was made.
        in_root "${apt_get[@]}" update -qq
        # shellcheck disable=SC2086
        in_root "${apt_get[@]}" install -y -qq --no-install-recommends $missing
        note="cached web root, added: ${missing//$'\n'/ }"
    else
        need_debootstrap
        find_archive
        make_root
        mount_root
        in_root "${apt_get[@]}" update -qq
        in_root "${apt_get[@]}" install -y -qq --no-install-recommends "${web_packages[@]}"
        note="made now"
    fi
    in_root "${apt_get[@]}" clean
    if [ -n "$web_archive" ]; then
        # Before anything is bound into the root; the mounts are file systems
        # of their own, left out.
        save_root "$web_archive"
        note="$note, cached"
    fi
}

# This folder at its own path in the root. (Debian's emscripten comes with
# its system libraries built, in a cache it never writes to.)
bind_folders() {
    bind_into_root "$repo"
}

versions() {
    local emcc
    emcc=$(in_root emcc --version | head -n 1 | grep -o '[0-9][0-9.]*' | tail -n 1)
    note="emcc $emcc, node $(in_root node --version | tr -d v), $(in_root dpkg-query -W \
        -f='${Package} ${Version}, ' cmake libfast-float-dev googletest)"
    note=${note%, }
}

# What the root wrote into build-web/ belongs to the owner of this folder,
# also when the build fails.
in_build() {
    local status=0
    in_root env JOBS="$jobs" "$repo/scripts/web/build.sh" "${test_flag[@]}" --here || status=$?
    [ ! -d "$build" ] || chown -R "$owner" "$build"
    return "$status"
}

echo "Quirsel for the web in a Debian $release root, $jobs jobs"
step "root of $release with the web toolchain" web_root
step "bind this folder" bind_folders
step "versions" versions
if [ "$test" = yes ]; then
    step "build and test in build-web/" in_build
else
    step "build in build-web/" in_build
fi
# The end of CTest's report.
[ "$test" = no ] || grep -E '^[0-9]+% tests passed|^Total Test time' "$step_log"
