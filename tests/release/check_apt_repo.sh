#!/usr/bin/env bash
# The signed APT repository of scripts/release/apt-repo.sh, with small
# stand-in packages and a throwaway key: what it publishes verifies with
# the keyring it publishes, its indexes name the packages' true sums, the
# same packages give the same indexes, a newer version joins the older
# one, and what must not be published is refused with the repository left
# as it was. (Installing and upgrading from it with apt, in a fresh root:
# scripts/release/test-upgrade.sh.)
#   check_apt_repo.sh SRC
set -euo pipefail
src=$1
apt_repo=$src/scripts/release/apt-repo.sh
tmp=$(mktemp -d)
cleanup() {
    gpgconf --homedir "$tmp/gnupg" --kill all 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in apt-ftparchive gpg gpgv xz python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
done

mkdir -m 700 "$tmp/gnupg"
GNUPGHOME=$tmp/gnupg gpg --batch --quiet --passphrase '' --quick-gen-key 'Quirsel test <test@quirsel.invalid>' default default never
export QUIRSEL_RELEASE_GNUPGHOME=$tmp/gnupg
unset QUIRSEL_RELEASE_KEY QUIRSEL_RELEASE_KEY_ID
export QUIRSEL_APT_URL=http://127.0.0.1:9/apt

# deb NAME VERSION ARCH [PAYLOAD]: a package of one file, in $tmp/debs.
deb() {
    local d=$tmp/pkg/$1_$2_$3
    mkdir -p "$d/DEBIAN" "$d/usr/share/quirsel-test" "$tmp/debs"
    printf 'Package: %s\nVersion: %s\nArchitecture: %s\nMaintainer: Test <test@quirsel.invalid>\nDescription: stand-in\n' \
        "$1" "$2" "$3" >"$d/DEBIAN/control"
    printf '%s\n' "${4:-$1 $2}" >"$d/usr/share/quirsel-test/payload"
    out=$tmp/debs/$1_$2_$3${4:+-other}.deb
    SOURCE_DATE_EPOCH=1700000000 dpkg-deb --root-owner-group -Zxz -b "$d" "$out" >/dev/null
    rm -rf "$d"
    echo "$out"
}
old_amd64=$(deb quirsel 0.1.0 amd64)
old_arm64=$(deb quirsel 0.1.0 arm64)
new_amd64=$(deb quirsel 0.1.1 amd64)
other_old=$(deb quirsel 0.1.0 amd64 "other bytes")
stranger=$(deb someone-else 1.0 amd64)
t1=1800000000 t2=1800086400

publish() { SOURCE_DATE_EPOCH=$1 "$apt_repo" "${@:2}" >/dev/null 2>"$tmp/err"; }
Sum() { sha256sum "$1" | cut -d' ' -f1; }
# Records of a Packages file, as "version file sha256" lines.
Listed() { awk '/^Version: /{v=$2} /^Filename: /{f=$2} /^SHA256: /{print v, f, $2}' "$1"; }

# Every index of DIR signed by the key it publishes, its sums in Release
# true, every package it lists there with the sum it names.
verify() {
    local dir=$1 rel=$1/dists/stable arch file size sum
    gpgv --keyring "$dir/quirsel-archive-keyring.gpg" "$rel/InRelease" 2>/dev/null || fail "$dir: InRelease does not verify"
    gpgv --keyring "$dir/quirsel-archive-keyring.gpg" "$rel/Release.gpg" "$rel/Release" 2>/dev/null \
        || fail "$dir: Release.gpg does not verify Release"
    gpgv --keyring "$dir/quirsel-archive-keyring.gpg" --output - "$rel/InRelease" 2>/dev/null | cmp -s - "$rel/Release" \
        || fail "$dir: InRelease signs another text than Release"
    for arch in amd64 arm64 armhf; do
        for file in Packages Packages.gz Packages.xz; do
            read -r sum size < <(awk -v f="main/binary-$arch/$file" '/^SHA256:/{on=1; next} /^[A-Z]/{on=0} on && $3 == f {print $1, $2}' "$rel/Release")
            [ -n "${sum:-}" ] || fail "$dir: Release names no main/binary-$arch/$file"
            [ "$sum" = "$(Sum "$rel/main/binary-$arch/$file")" ] || fail "$dir: wrong sum of $arch/$file in Release"
            [ "$size" = "$(stat -c %s "$rel/main/binary-$arch/$file")" ] || fail "$dir: wrong size of $arch/$file"
        done
        zcat "$rel/main/binary-$arch/Packages.gz" | cmp -s - "$rel/main/binary-$arch/Packages" || fail "$arch: Packages.gz is another index"
        xzcat "$rel/main/binary-$arch/Packages.xz" | cmp -s - "$rel/main/binary-$arch/Packages" || fail "$arch: Packages.xz is another index"
        while read -r _ file sum; do
            [ "$(Sum "$dir/$file")" = "$sum" ] || fail "$dir: $file is not the package its index names"
        done < <(Listed "$rel/main/binary-$arch/Packages")
    done
    grep -qx 'Signed-By: /etc/apt/keyrings/quirsel-archive-keyring.gpg' "$dir/quirsel.sources" || fail "quirsel.sources: no Signed-By"
    grep -qx "URIs: $QUIRSEL_APT_URL" "$dir/quirsel.sources" || fail "quirsel.sources: not the address given"
    ! grep -qi trusted "$dir/quirsel.sources" || fail "quirsel.sources trusts without checking"
}
Date_of() { date -u -d "$(sed -n 's/^Date: //p' "$1/dists/stable/Release")" +%s; }

# One release: signed, true, and the same indexes from a second run in
# another folder, the packages given in the other order.
publish "$t1" "$tmp/a" "$old_amd64" "$old_arm64" || fail "publishing: $(cat "$tmp/err")"
verify "$tmp/a"
[ "$(Listed "$tmp/a/dists/stable/main/binary-amd64/Packages" | cut -d' ' -f1,2)" = "0.1.0 pool/main/q/quirsel/quirsel_0.1.0_amd64.deb" ] \
    || fail "amd64 index: $(Listed "$tmp/a/dists/stable/main/binary-amd64/Packages")"
[ "$(Listed "$tmp/a/dists/stable/main/binary-arm64/Packages" | cut -d' ' -f1)" = 0.1.0 ] || fail "arm64 index"
[ ! -s "$tmp/a/dists/stable/main/binary-armhf/Packages" ] || fail "armhf lists a package it was not given"
[ "$(Date_of "$tmp/a")" = "$t1" ] || fail "Release is not dated at SOURCE_DATE_EPOCH"
mkdir -p "$tmp/elsewhere/deeper"
publish "$t1" "$tmp/elsewhere/deeper/b" "$old_arm64" "$old_amd64" || fail "publishing again: $(cat "$tmp/err")"
for f in Release main/binary-{amd64,arm64,armhf}/Packages{,.gz,.xz}; do
    cmp -s "$tmp/a/dists/stable/$f" "$tmp/elsewhere/deeper/b/dists/stable/$f" || fail "two runs wrote different $f"
done
cmp -s "$tmp/a/quirsel-archive-keyring.gpg" "$tmp/elsewhere/deeper/b/quirsel-archive-keyring.gpg" || fail "two keyrings"

# The next release into the same repository: both versions listed, dated
# at the newer one; a release from an older time keeps the later date.
cp -a "$tmp/a" "$tmp/a.before"
publish "$t2" "$tmp/a" "$new_amd64" || fail "publishing the next: $(cat "$tmp/err")"
verify "$tmp/a"
[ "$(Listed "$tmp/a/dists/stable/main/binary-amd64/Packages" | cut -d' ' -f1 | sort | tr '\n' ' ')" = "0.1.0 0.1.1 " ] \
    || fail "after the next release, amd64 lists $(Listed "$tmp/a/dists/stable/main/binary-amd64/Packages")"
cmp -s "$tmp/a/dists/stable/main/binary-arm64/Packages" "$tmp/a.before/dists/stable/main/binary-arm64/Packages" \
    || fail "the arm64 index changed with an amd64 package"
[ "$(Date_of "$tmp/a")" = "$t2" ] || fail "Release is not dated at the newer release"
publish "$t1" "$tmp/a" "$new_amd64" || fail "publishing the same package again: $(cat "$tmp/err")"
[ "$(Date_of "$tmp/a")" = "$t2" ] || fail "Release went back to an earlier date"

# Refused, and the repository as it was: other bytes under a published
# name, a package of another name, no key.
cp -a "$tmp/a" "$tmp/a.kept"
! publish "$t2" "$tmp/a" "$other_old" || fail "other bytes under quirsel_0.1.0_amd64.deb were published"
grep -q "other bytes" "$tmp/err" || fail "the refusal does not say why: $(cat "$tmp/err")"
! publish "$t2" "$tmp/a" "$stranger" || fail "a package that is not quirsel was published"
! QUIRSEL_RELEASE_GNUPGHOME='' publish "$t2" "$tmp/a" "$new_amd64" || fail "published without a key"
diff -r "$tmp/a.kept" "$tmp/a" >/dev/null || fail "a refused run changed the repository: $(diff -rq "$tmp/a.kept" "$tmp/a")"
! QUIRSEL_RELEASE_GNUPGHOME='' publish "$t1" "$tmp/c" "$old_amd64" || fail "published without a key"
[ ! -e "$tmp/c" ] || fail "a run without a key made the repository's folder"
echo "signed, true and reproducible indexes; 0.1.1 joined 0.1.0; other bytes, another package and no key refused"
