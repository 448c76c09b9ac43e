#!/usr/bin/env bash
# A scratch copy of a tree with a newer version, for upgrade tests:
#   scripts/release/newer-tree.sh SRC DEST VERSION
# DEST (new, or an empty folder) becomes a git clone of SRC's HEAD whose
# version is raised to VERSION (three numbers, newer than SRC's) in the two
# places that hold it: a new top entry in data/changelog and CMake's
# project(). The change is committed in DEST, so that builds of it take
# their time stamps from that commit. The commit's time is a second after
# SRC's HEAD and its author the changelog's maintainer: the same SRC and
# VERSION give the same commit, and so the same packages.
set -euo pipefail
if [ $# -ne 3 ]; then
    echo "usage: $0 SRC DEST VERSION" >&2
    exit 2
fi
src=$1 dest=$2 version=$3
here=$(cd "$(dirname "$0")" && pwd)

if ! [[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "newer-tree.sh: VERSION must be three numbers, as 1.2.3: $version" >&2
    exit 2
fi
if [ -e "$dest" ] && [ -n "$(ls -A -- "$dest")" ]; then
    echo "newer-tree.sh: $dest is not empty" >&2
    exit 2
fi

dest=$(realpath -m -- "$dest")
git clone --quiet --no-hardlinks -- "$src" "$dest"
cd -- "$dest"
# The committed version, whatever SRC's work tree holds; the copy goes
# again when anything below fails.
trap 'cd / && rm -rf -- "$dest"' ERR
old=$("$here/version.sh" .)
if ! dpkg --compare-versions "$version" gt "$old"; then
    echo "newer-tree.sh: $version is not newer than $old" >&2
    false
fi
# Only this program's own settings, whatever the user's git says.
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1

when=$(( $(git log -1 --format=%ct) + 1 ))
trailer=$(sed -n '/^ -- /{p;q}' data/changelog)
maintainer=${trailer# -- }
maintainer=${maintainer%%  *}
name=${maintainer% <*}
email=${maintainer##*<}
email=${email%>}
date=$(LC_ALL=C date -u -R -d "@$when")

{
    printf 'quirsel (%s) unstable; urgency=medium\n\n' "$version"
    printf '  * Version %s: the tree of %s, its version raised.\n\n' "$version" "$(git rev-parse --short=12 HEAD)"
    printf ' -- %s  %s\n\n' "$maintainer" "$date"
    cat data/changelog
} > data/changelog.new
mv data/changelog.new data/changelog

sed -i "s/^project(Quirsel VERSION $old\([ )]\)/project(Quirsel VERSION $version\1/" CMakeLists.txt
got=$("$here/version.sh" .)
if [ "$got" != "$version" ]; then
    echo "newer-tree.sh: the copy's version is $got, not $version" >&2
    false
fi

GIT_AUTHOR_NAME=$name GIT_AUTHOR_EMAIL=$email GIT_COMMITTER_NAME=$name GIT_COMMITTER_EMAIL=$email \
GIT_AUTHOR_DATE="@$when +0000" GIT_COMMITTER_DATE="@$when +0000" \
    git commit --quiet --no-gpg-sign --no-verify -m "Version $version" -- data/changelog CMakeLists.txt
trap - ERR
echo "newer-tree.sh: $dest at $version ($(git rev-parse --short=12 HEAD))"
