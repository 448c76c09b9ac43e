#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quirsel
# need, and only those missing. Used by every make target.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev libgtest-dev fonts-liberation desktop-file-utils appstream dpkg-dev file)
# The package test: lintian, and hardening-check from devscripts.
packages+=(lintian devscripts)
# make bench also starts the program under a virtual X server.
if [ "${1:-}" = "--bench" ]; then
    shift
    packages+=(xvfb xauth)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Quirsel needs these packages, and this system has no apt-get to install them:" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# Another install may hold the package lock for a while: wait for it.
apt=(apt-get -o DPkg::Lock::Timeout=900)
"${sudo[@]}" "${apt[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
