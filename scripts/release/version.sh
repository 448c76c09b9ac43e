#!/usr/bin/env bash
# Prints the version of the tree at DIR (this checkout unless told): the
# newest entry of data/changelog, which must be the VERSION of CMake's
# project(). Fails, naming both, when the two differ.
#   scripts/release/version.sh [DIR]
set -euo pipefail
dir=${1:-$(cd "$(dirname "$0")/../.." && pwd)}

changelog=$(sed -n '1s/^quirsel (\([^)]*\)) .*/\1/p' "$dir/data/changelog")
if [ -z "$changelog" ]; then
    echo "version.sh: $dir/data/changelog does not start with a release of quirsel" >&2
    exit 1
fi
cmake=$(sed -n 's/^project(Quirsel VERSION \([^ )]*\)[ )].*/\1/p' "$dir/CMakeLists.txt")
if [ -z "$cmake" ] || [ "$(printf '%s\n' "$cmake" | wc -l)" -ne 1 ]; then
    echo "version.sh: no single project(Quirsel VERSION ...) in $dir/CMakeLists.txt" >&2
    exit 1
fi
if [ "$changelog" != "$cmake" ]; then
    echo "version.sh: the newest release in data/changelog is $changelog, CMake's project() says $cmake" >&2
    exit 1
fi
printf '%s\n' "$changelog"
