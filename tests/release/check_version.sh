#!/usr/bin/env bash
# The project's version, held in data/changelog's newest entry and in
# CMake's project(), and the scratch copies with a newer one that the
# upgrade tests build.
#   check_version.sh agree SRC PROJECT_VERSION
#       SRC's two places name one version, the one this build was made
#       with, and a tree where they differ is refused.
#   check_version.sh newer SRC
#       scripts/release/newer-tree.sh: SRC's HEAD with its version raised,
#       committed, the same commit every time; exits 77 (skipped) when SRC
#       is not a git checkout.
set -euo pipefail
mode=$1 src=$2
version_sh=$src/scripts/release/version.sh
newer_sh=$src/scripts/release/newer-tree.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case $mode in
agree)
    built=$3
    got=$("$version_sh" "$src") || fail "the version of $src cannot be read"
    [ "$got" = "$built" ] || fail "the tree says $got, this build was configured as $built"

    # A tree where the two places differ, each way round.
    for broken in cmake changelog; do
        mkdir -p "$tmp/$broken/data"
        cp "$src/CMakeLists.txt" "$tmp/$broken/"
        cp "$src/data/changelog" "$tmp/$broken/data/"
        case $broken in
        cmake) sed -i "s/^project(Quirsel VERSION [^ )]*/project(Quirsel VERSION 9.8.7/" "$tmp/$broken/CMakeLists.txt" ;;
        changelog) sed -i "1s/^quirsel ([^)]*)/quirsel (9.8.7)/" "$tmp/$broken/data/changelog" ;;
        esac
        if out=$("$version_sh" "$tmp/$broken" 2>&1); then
            fail "a tree whose $broken says 9.8.7 and the other $got passes as $out"
        fi
        [[ $out == *9.8.7* && $out == *"$got"* ]] || fail "the refusal does not name both versions: $out"
    done
    echo "version $got in data/changelog and CMakeLists.txt; a difference either way is refused"
    ;;
newer)
    git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1 || { echo "not a git checkout: $src"; exit 77; }
    old=$(git -C "$src" show HEAD:data/changelog | sed -n '1s/^quirsel (\([^)]*\)).*/\1/p')
    IFS=. read -r major minor patch <<<"$old"
    new=$major.$minor.$((patch + 1))

    "$newer_sh" "$src" "$tmp/a" "$new" >/dev/null
    got=$("$version_sh" "$tmp/a") || fail "the copy's two places differ"
    [ "$got" = "$new" ] || fail "the copy is at $got, not $new"
    [ -z "$(git -C "$tmp/a" status --porcelain)" ] || fail "the copy has uncommitted changes: $(git -C "$tmp/a" status --porcelain)"
    [ "$(git -C "$tmp/a" rev-parse HEAD^)" = "$(git -C "$src" rev-parse HEAD)" ] || fail "the copy's commit does not follow SRC's HEAD"
    # Nothing changed but the two places, and the older releases stay.
    [ "$(git -C "$tmp/a" diff --name-only HEAD^ HEAD | sort | tr '\n' ' ')" = "CMakeLists.txt data/changelog " ] \
        || fail "the copy's commit changes $(git -C "$tmp/a" diff --name-only HEAD^ HEAD)"
    git -C "$src" show HEAD:data/changelog > "$tmp/old-changelog"
    tail -n "$(wc -l < "$tmp/old-changelog")" "$tmp/a/data/changelog" | cmp -s - "$tmp/old-changelog" \
        || fail "the older entries of data/changelog are not kept as they were"
    # The new entry's date is the commit's, and reads as cmake/install.cmake reads it.
    trailer=$(sed -n '/^ -- /{p;q}' "$tmp/a/data/changelog")
    [ "$(date -u -d "${trailer##*  }" +%s)" = "$(git -C "$tmp/a" log -1 --format=%ct)" ] \
        || fail "the new entry's date ($trailer) is not the commit's time"
    [ "$(git -C "$tmp/a" log -1 --format=%ct)" -gt "$(git -C "$src" log -1 --format=%ct)" ] \
        || fail "the copy's commit is not later than SRC's"

    "$newer_sh" "$src" "$tmp/b" "$new" >/dev/null
    [ "$(git -C "$tmp/a" rev-parse HEAD)" = "$(git -C "$tmp/b" rev-parse HEAD)" ] \
        || fail "two copies at $new are different commits"

    # Refused: a version that is not newer, one CMake cannot hold, a DEST in use.
    for bad in "$old" 0.0.0 "$new.1" "$new~rc1"; do
        if "$newer_sh" "$src" "$tmp/c" "$bad" >/dev/null 2>&1; then fail "version $bad is taken"; fi
        [ ! -e "$tmp/c" ] || fail "a refused copy at $bad is left behind"
    done
    if "$newer_sh" "$src" "$tmp/a" "$major.$((minor + 1)).0" >/dev/null 2>&1; then fail "a DEST that is not empty is taken"; fi
    [ "$("$version_sh" "$tmp/a")" = "$new" ] || fail "a refused run changed the DEST it found"
    echo "$old -> $new: committed after SRC's HEAD, the same commit twice; older and bad versions refused"
    ;;
*)
    echo "usage: $0 agree SRC PROJECT_VERSION | newer SRC" >&2
    exit 2
    ;;
esac
