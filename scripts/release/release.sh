#!/usr/bin/env bash
# Writes a release of the current commit (`make release`):
#
#   scripts/release/release.sh [DIST]        (default: dist/ of this checkout)
#
#   DIST/quirsel-<version>/
#     quirsel_<version>_amd64.deb, _arm64.deb, _armhf.deb
#     quirsel-<version>-win64.zip, quirsel-<version>-win64-setup.exe
#                                     signed with Authenticode when a code-
#                                     signing certificate is given
#     winget/manifests/q/Quirsel/Quirsel/<version>/   the winget manifests
#     quirsel.json                    the Scoop manifest
#     quirsel-<version>-web/          the web site, to copy to a web root
#     quirsel-<version>-web.tar.gz    the same folder as one file
#     RELEASE-NOTES.txt               the changelog's entry for the version
#     SHA256SUMS, SHA256SUMS.asc      the sums of the files above, signed
#   DIST/apt/                         the APT repository, the three packages
#                                     added to what it already holds
#                                     (scripts/release/apt-repo.sh)
#
# Each part is built by its own make target in this checkout (package, with
# ARCH=arm64 and armhf, windows, web), one after the other; every step's time
# is printed and its output kept in build-release/. The version is the
# project's (scripts/release/version.sh); the tree must be committed, since
# every time stamp is the commit's. The release key comes from the
# environment (scripts/release/sign.sh, docs/releasing.md) and is checked
# before anything is built. QUIRSEL_APT_URL is the repository's address,
# for its sources file. JOBS: the parallel jobs of each build.
#
# The code-signing certificate comes from the environment too
# (scripts/release/codesign.sh); without one the Windows files are unsigned,
# which the output and RELEASE-NOTES.txt say, and CODESIGN=required refuses
# to go on. QUIRSEL_CODESIGN_CAFILE, optional, is an authority whose chain
# every signature must verify against. QUIRSEL_DOWNLOAD_URL is where the
# release folder is published (https://quirsel.example.org/quirsel-<version>/
# unless set), for the manifests.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
here=$repo/scripts/release
dist=${1:-$repo/dist}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
host_arch=$(dpkg --print-architecture)
# The ARM packages are cross-built from amd64 and the Windows files with
# x86_64 MinGW-w64: a release is made on an amd64 Debian machine.
if [ "$host_arch" != amd64 ]; then
    echo "release.sh: a release is made on amd64, not $host_arch" >&2
    exit 1
fi

"$repo/scripts/install-deps.sh" apt-utils gnupg xz-utils python3 osslsigncode openssl unzip

if [ -n "$(git -C "$repo" status --porcelain)" ]; then
    echo "release.sh: the checkout has changes that are not committed:" >&2
    git -C "$repo" status --short >&2
    exit 1
fi
version=$("$here/version.sh" "$repo")
commit=$(git -C "$repo" rev-parse HEAD)
epoch=$(git -C "$repo" log -1 --format=%ct)
key=$("$here/sign.sh" check)

codesign_mode=${CODESIGN:-}
case "$codesign_mode" in
"" | optional | required) ;;
*)
    echo "release.sh: CODESIGN is required or optional, not $codesign_mode" >&2
    exit 2
    ;;
esac
signer=$("$here/codesign.sh" check)
if [ "$signer" = unsigned ] && [ "$codesign_mode" = required ]; then
    echo "release.sh: CODESIGN=required, and no code-signing certificate is in the environment:" >&2
    echo "set QUIRSEL_CODESIGN_PKCS12 and QUIRSEL_CODESIGN_PASSWORD_FILE, or QUIRSEL_CODESIGN_CERT and" >&2
    echo "QUIRSEL_CODESIGN_KEY (docs/releasing.md)" >&2
    exit 1
fi
if [ -n "${QUIRSEL_CODESIGN_CAFILE:-}" ] && [ ! -r "$QUIRSEL_CODESIGN_CAFILE" ]; then
    echo "release.sh: QUIRSEL_CODESIGN_CAFILE names no readable file: $QUIRSEL_CODESIGN_CAFILE" >&2
    exit 1
fi
download_url=${QUIRSEL_DOWNLOAD_URL:-https://quirsel.example.org/quirsel-$version/}
download_url=${download_url%/}/
if ! [[ $download_url =~ ^https?://[A-Za-z0-9.:_-]+/[A-Za-z0-9._~/%-]*$ ]] || [[ $download_url != *"$version"* ]]; then
    echo "release.sh: QUIRSEL_DOWNLOAD_URL is not a plain http(s) address naming the version $version: $download_url" >&2
    exit 2
fi

mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
logs=$repo/build-release
mkdir -p "$logs"
name=quirsel-$version
out=$dist/$name
stage=$dist/.$name.tmp
rm -rf "$stage"
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage"

started=$(date +%s)
Elapsed() {
    local seconds=$(($(date +%s) - $1))
    printf '%dm%02ds' $((seconds / 60)) $((seconds % 60))
}
# step NAME COMMAND...: the command's output in build-release/, one line here.
step() {
    local title=$1 begun log
    shift
    begun=$(date +%s)
    log=$logs/$(tr -c 'A-Za-z0-9\n' - <<<"$title" | tr -s - | sed 's/-$//').log
    if ! "$@" >"$log" 2>&1; then
        printf '%-34s %-7s %s\n' "$title" FAILED "$(Elapsed "$begun")"
        echo "---- the end of $log ----"
        tail -n 40 "$log"
        exit 1
    fi
    printf '%-34s %-7s %s\n' "$title" ok "$(Elapsed "$begun")"
}

# take FILE: one built file into the release, which must be there.
take() {
    if [ ! -f "$1" ]; then
        echo "release.sh: the build did not write $1" >&2
        return 1
    fi
    cp "$1" "$stage/"
    chmod 644 "$stage/$(basename "$1")"
}

# A package left by an earlier build of the same version is removed first,
# so that only this commit's can be taken.
package() {
    local folder=build-$1
    [ "$1" = "$host_arch" ] && folder=build
    rm -f "$repo/$folder/quirsel_${version}_$1.deb"
    make -C "$repo" package ARCH="$1" JOBS="$jobs"
    take "$repo/$folder/quirsel_${version}_$1.deb"
}

windows() {
    rm -f "$repo/build-windows/$name-win64.zip" "$repo/build-windows/$name-win64-setup.exe"
    make -C "$repo" windows JOBS="$jobs"
    take "$repo/build-windows/$name-win64.zip"
    take "$repo/build-windows/$name-win64-setup.exe"
}

# The signature of each signed Windows file: there, made with the
# certificate given, and verified against QUIRSEL_CODESIGN_CAFILE when set;
# quirsel.exe as the zip holds it. What osslsigncode says is in the log.
signatures() {
    local files=("$stage/$name-win64-setup.exe" "$stage/.quirsel.exe") f
    unzip -p "$stage/$name-win64.zip" Quirsel/quirsel.exe >"$stage/.quirsel.exe"
    for f in "${files[@]}"; do
        echo "== $(basename "$f" | sed 's/^\.quirsel/quirsel/')"
        rm -f "$stage/.signature.pem"
        osslsigncode extract-signature -pem -in "$f" -out "$stage/.signature.pem" >/dev/null ||
            { echo "release.sh: $f carries no signature" >&2; return 1; }
        openssl pkcs7 -in "$stage/.signature.pem" -print_certs -noout | grep -qxF "subject=$signer" ||
            { echo "release.sh: $f is not signed by $signer" >&2; return 1; }
        if [ -n "${QUIRSEL_CODESIGN_CAFILE:-}" ]; then
            osslsigncode verify -CAfile "$QUIRSEL_CODESIGN_CAFILE" -in "$f"
        fi
    done
    rm -f "$stage/.quirsel.exe" "$stage/.signature.pem"
}

# The winget manifests and quirsel.json, for the files of the release as
# they are now (signed); checked again once SHA256SUMS is written.
manifests() {
    python3 "$here/manifests.py" "$stage" "$version" "$download_url" "$epoch"
    python3 "$here/check-manifests.py" "$stage" --nsi "$repo/packaging/windows/quirsel.nsi.in"
}

# The site as a folder and as a tarball that any two runs write alike:
# names sorted, every member dated at the commit, owned by 0, modes plain.
web() {
    make -C "$repo" web JOBS="$jobs"
    [ -f "$repo/build-web/site/index.html" ] || { echo "release.sh: no site in build-web/site/" >&2; return 1; }
    cp -R "$repo/build-web/site" "$stage/$name-web"
    chmod -R u=rwX,go=rX "$stage/$name-web"
    find "$stage/$name-web" -exec touch -h -d "@$epoch" {} +
    tar --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
        -C "$stage" -cf - "$name-web" | gzip -9n >"$stage/$name-web.tar.gz"
}

# The changelog's entry for this version: its heading to its trailer.
notes() {
    awk -v version="$version" '
        /^quirsel \(/ { inside = index($0, "quirsel (" version ")") == 1 }
        inside { print }
        inside && /^ -- / { exit }' "$repo/data/changelog" >"$stage/RELEASE-NOTES.txt"
    grep -q '^ -- ' "$stage/RELEASE-NOTES.txt" || { echo "release.sh: no changelog entry for $version" >&2; return 1; }
    {
        echo
        if [ "$signer" = unsigned ]; then
            echo "The Windows files of this release are not signed: Windows' SmartScreen may"
            echo "warn before the installer or the program first runs."
        else
            echo "The Windows files of this release (quirsel.exe in the zip and in the installer,"
            echo "the installer and its uninstaller) carry an Authenticode signature by"
            echo "$signer."
        fi
    } >>"$stage/RELEASE-NOTES.txt"
}

sums() {
    (cd "$stage" && find . -maxdepth 1 -type f ! -name 'SHA256SUMS*' -printf '%f\n' | LC_ALL=C sort |
        xargs sha256sum --) >"$stage/SHA256SUMS"
    "$here/sign.sh" detach "$stage/SHA256SUMS" "$stage/SHA256SUMS.asc"
    (cd "$stage" && sha256sum --quiet -c SHA256SUMS)
    python3 "$here/check-manifests.py" "$stage" --nsi "$repo/packaging/windows/quirsel.nsi.in"
}

# The packages of the release folder, the ones its sums name.
apt_repository() {
    SOURCE_DATE_EPOCH=$epoch "$here/apt-repo.sh" "$dist/apt" "$out"/quirsel_"$version"_*.deb
}

publish() {
    rm -rf "$out"
    mv "$stage" "$out"
}

echo "Quirsel $version, commit ${commit:0:12}, signed by $key, $jobs jobs, into $dist"
if [ "$signer" = unsigned ]; then
    echo "No code-signing certificate in the environment: the Windows files will be UNSIGNED"
else
    echo "Windows files signed by $signer${QUIRSEL_CODESIGN_TIMESTAMP_URL:+, time-stamped by $QUIRSEL_CODESIGN_TIMESTAMP_URL}"
fi
for arch in amd64 arm64 armhf; do
    step "Debian package, $arch" package "$arch"
done
step "Windows zip and installer" windows
[ "$signer" = unsigned ] || step "Windows signatures" signatures
step "winget and Scoop manifests" manifests
step "web site and its tarball" web
step "release notes" notes
step "SHA256SUMS and its signature" sums
step "release folder" publish
step "APT repository" apt_repository
printf '%-34s %-7s %s\n' "release $version" ok "$(Elapsed "$started")"
(cd "$dist" && find "$name" apt -maxdepth 1 | LC_ALL=C sort)
[ "$signer" != unsigned ] || echo "The Windows files are UNSIGNED (no code-signing certificate; docs/releasing.md)"
