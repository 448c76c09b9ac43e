#!/usr/bin/env bash
# Publishes Debian packages of Quirsel into a signed APT repository:
#   scripts/release/apt-repo.sh DIR DEB...
# DIR (new, or a repository this script made before) gets
#   pool/main/q/quirsel/quirsel_<version>_<arch>.deb
#   dists/stable/main/binary-{amd64,arm64,armhf}/Packages, .gz, .xz
#   dists/stable/Release, InRelease, Release.gpg
#   quirsel-archive-keyring.gpg   the public key, for apt's Signed-By
#   quirsel.sources               the deb822 sources file naming it
# made with apt-ftparchive, signed with the release key (scripts/release/
# sign.sh says where it comes from). Packages already in the pool stay:
# the indexes list every version, apt takes the newest, and a machine that
# has not yet read the new index still finds the files the old one names.
# The same name with other bytes is refused: apt would take one for the
# other.
#
# The indexes carry no time but the Release's Date: SOURCE_DATE_EPOCH (the
# release's commit), or the Date already there when that is later. The same
# packages give the same indexes, byte for byte; only the signatures differ.
# QUIRSEL_APT_URL is the address the repository is published at, written
# into quirsel.sources (docs/releasing.md).
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 DIR DEB..." >&2
    exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
dir=$1
shift
arches=(amd64 arm64 armhf)
suite=stable
component=main
url=${QUIRSEL_APT_URL:-https://quirsel.example.org/apt}
keyring_path=/etc/apt/keyrings/quirsel-archive-keyring.gpg
if ! [[ $url =~ ^https?://[A-Za-z0-9.:_-]+(/[A-Za-z0-9._~/-]*)?$ ]]; then
    echo "apt-repo.sh: QUIRSEL_APT_URL is not a plain http(s) address: $url" >&2
    exit 2
fi
if ! [[ ${SOURCE_DATE_EPOCH:-} =~ ^[0-9]+$ ]]; then
    echo "apt-repo.sh: SOURCE_DATE_EPOCH (the release's time) is not set" >&2
    exit 2
fi

"$repo/scripts/install-deps.sh" apt-utils gnupg xz-utils
"$here/sign.sh" check >/dev/null

# Every package first: a bad one stops the run before anything changes.
pool=pool/$component/q/quirsel
declare -A target=()
for deb in "$@"; do
    if ! fields=$(dpkg-deb --showformat='${Package} ${Version} ${Architecture}' --show -- "$deb" 2>/dev/null); then
        echo "apt-repo.sh: not a Debian package: $deb" >&2
        exit 1
    fi
    read -r package version arch <<<"$fields"
    if [ "$package" != quirsel ]; then
        echo "apt-repo.sh: $deb is $package, not quirsel" >&2
        exit 1
    fi
    if ! [[ $version =~ ^[0-9][0-9A-Za-z.+~-]*$ ]] || ! printf '%s\n' "${arches[@]}" | grep -qx -- "$arch"; then
        echo "apt-repo.sh: $deb: version $version for $arch is not one this repository takes" >&2
        exit 1
    fi
    name=$pool/quirsel_${version}_$arch.deb
    if [ -f "$dir/$name" ] && ! cmp -s -- "$deb" "$dir/$name"; then
        echo "apt-repo.sh: $name is already published with other bytes; a new build needs a new version" >&2
        exit 1
    fi
    target[$deb]=$name
done

mkdir -p "$dir/$pool"
dir=$(cd "$dir" && pwd)
for deb in "$@"; do
    install -m 644 -- "$deb" "$dir/${target[$deb]}"
done

stage=$(mktemp -d "$dir/.dists.XXXXXX")
trap 'rm -rf "$stage"' EXIT
dists=$stage/dists/$suite

# One record per package, in the order of their file names, whatever order
# the folder lists them in.
sorted_records() {
    python3 -c '
import sys
records = [r for r in sys.stdin.read().split("\n\n") if r.strip()]
def filename(r):
    return next(l for l in r.splitlines() if l.startswith("Filename: "))
for r in sorted(records, key=filename):
    print(r.strip("\n") + "\n")
'
}
for arch in "${arches[@]}"; do
    mkdir -p "$dists/$component/binary-$arch"
    out=$dists/$component/binary-$arch/Packages
    (cd "$dir" && apt-ftparchive -o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false --arch "$arch" packages "$pool") | sorted_records >"$out"
    gzip -9n -c "$out" >"$out.gz"
    xz -9 -T1 -c "$out" >"$out.xz"
done

epoch=$SOURCE_DATE_EPOCH
if [ -f "$dir/dists/$suite/Release" ]; then
    before=$(sed -n 's/^Date: //p' "$dir/dists/$suite/Release")
    before=$(date -u -d "$before" +%s)
    [ "$before" -le "$epoch" ] || epoch=$before
fi
(cd "$dists" && apt-ftparchive \
    -o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false \
    -o APT::FTPArchive::Release::Origin=Quirsel \
    -o APT::FTPArchive::Release::Label=Quirsel \
    -o APT::FTPArchive::Release::Suite=$suite \
    -o APT::FTPArchive::Release::Codename=$suite \
    -o "APT::FTPArchive::Release::Date=$(LC_ALL=C date -u -R -d "@$epoch")" \
    -o "APT::FTPArchive::Release::Architectures=${arches[*]}" \
    -o APT::FTPArchive::Release::Components=$component \
    -o "APT::FTPArchive::Release::Description=Quirsel, a calculator for radio and television technicians" \
    release .) >"$stage/Release"
mv "$stage/Release" "$dists/Release"
"$here/sign.sh" clearsign "$dists/Release" "$dists/InRelease"
"$here/sign.sh" detach "$dists/Release" "$dists/Release.gpg"
"$here/sign.sh" keyring "$stage/quirsel-archive-keyring.gpg"
cat >"$stage/quirsel.sources" <<SOURCES
Types: deb
URIs: $url
Suites: $suite
Components: $component
Signed-By: $keyring_path
SOURCES
chmod 644 "$stage/quirsel.sources" "$stage/quirsel-archive-keyring.gpg"
find "$stage/dists" -type d -exec chmod 755 {} + -o -type f -exec chmod 644 {} +

# The new indexes in place of the old ones, the packages they name being
# there already.
rm -rf "$dir/dists.old"
[ ! -d "$dir/dists" ] || mv "$dir/dists" "$dir/dists.old"
mv "$stage/dists" "$dir/dists"
rm -rf "$dir/dists.old"
mv -f "$stage/quirsel-archive-keyring.gpg" "$stage/quirsel.sources" "$dir/"
echo "apt-repo.sh: $dir: $(ls "$dir/$pool" | wc -l) packages, $(sed -n 's/^Date: //p' "$dir/dists/$suite/Release")"
