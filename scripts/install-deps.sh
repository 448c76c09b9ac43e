#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quirsel
# need, and only those missing. Used by every make target.
set -euo pipefail

# git: the package's time stamps come from the last commit, and the
# reproducibility check builds two clones of it.
packages=(cmake make g++ git qt6-base-dev libgtest-dev libfast-float-dev fonts-liberation desktop-file-utils appstream dpkg-dev file)
# The portal test's private session bus.
packages+=(dbus-daemon)
# The package test: lintian, and hardening-check from devscripts.
packages+=(lintian devscripts)
# A release: the APT repository's indexes (apt-ftparchive), its signatures,
# its xz indexes, and the small server of its upgrade test; the Windows
# files' Authenticode signatures (osslsigncode, openssl for the certificate)
# and the zip the manifests' test reads.
packages+=(apt-utils gnupg xz-utils python3 osslsigncode openssl zip unzip)
fuzz=no
# make bench also starts the program under a virtual X server, and counts
# instructions under callgrind.
if [ "${1:-}" = "--bench" ]; then
    shift
    packages+=(xvfb xauth valgrind)
fi
# make fuzz builds with the release's clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
    shift
    fuzz=yes
    packages+=(clang)
fi
packages+=("$@")

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

install_missing() {
    local missing=() p
    for p in "$@"; do
        installed "$p" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Quirsel needs these packages, and this system has no apt-get to install them:" >&2
        printf '  %s\n' "${missing[@]}" >&2
        exit 1
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # Another install may hold the package lock for a while: wait for it.
    local apt=(apt-get -o DPkg::Lock::Timeout=900)
    # apt-get update takes the lists' lock without waiting for it, whatever
    # DPkg::Lock::Timeout says: try again while another update holds it.
    local tries=0 log
    log=$(mktemp)
    until "${sudo[@]}" "${apt[@]}" update -qq 2>"$log"; do
        if ! grep -q 'Could not get lock' "$log" || [ $((tries += 1)) -ge 180 ]; then
            cat "$log" >&2
            rm -f "$log"
            return 1
        fi
        sleep 5
    done
    cat "$log" >&2
    rm -f "$log"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

if [ "$fuzz" = yes ]; then
    # The runtime's package is named after the versioned clang that the
    # release's clang package depends on, read from that package.
    version=$(dpkg-query -W -f='${Depends}' clang | grep -o 'clang-[0-9][0-9]*' | head -n 1)
    if [ -z "$version" ]; then
        echo "Cannot tell which clang the clang package installs." >&2
        exit 1
    fi
    install_missing "libclang-rt-${version#clang-}-dev"
fi
