#!/usr/bin/env bash
# Installs Quirsel from its signed APT repository in a fresh Debian root,
# publishes a newer version into the same repository and upgrades to it:
#
#   scripts/release/test-upgrade.sh bookworm|trixie [ARCH]
#
# The repository (scripts/release/apt-repo.sh) is signed with a throwaway
# key made here, and served by a small web server on 127.0.0.1 for as long
# as the test runs. The README's two lines fetch the keyring and the
# sources file from that server, in place of the placeholder's address;
# apt keeps every signature check it has. In the root:
#   1. apt-get install quirsel takes this commit's package; it starts;
#   2. a newer version is published: this commit with its version raised
#      (scripts/release/newer-tree.sh), its package built here;
#   3. copies of that repository, each changed after signing, are refused,
#      and the installed version stays: a .deb changed (at download), a
#      Packages file changed (at update), InRelease changed, and the whole
#      index made again and signed with another key, one that apt trusts
#      for other sources;
#   4. apt-get update && apt-get upgrade takes the newer package, and the
#      newer program starts.
# "Starts" is: the program, offscreen, still runs when a timeout ends it
# (15 s under emulation, 5 s otherwise).
#
# This machine's package of the commit is build/quirsel_<version>_<arch>.deb
# (build-ARCH/ for another architecture), made with `make package` when
# missing. With ARCH (arm64, armhf) the root is of that architecture, under
# qemu (scripts/debian/emulation.sh), and the newer package is cross-built
# (scripts/debian/cross.sh). Needs root for the root (asks sudo for it);
# QUIRSEL_ROOT_CACHE and JOBS as for scripts/debian/test-in-debian.sh.
set -euo pipefail

usage() {
    echo "usage: $0 bookworm|trixie [arm64|armhf]" >&2
    exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
release=$1
case "$release" in bookworm | trixie) ;; *) usage ;; esac
host_arch=$(dpkg --print-architecture)
arch=${2:-$host_arch}
case "$arch" in "$host_arch" | arm64 | armhf) ;; *) usage ;; esac

repo=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUIRSEL_ROOT_CACHE-$HOME/.cache/quirsel}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ "$(id -u)" -ne 0 ]; then
    exec sudo env JOBS="$jobs" QUIRSEL_ROOT_CACHE="$cache" "$0" "$@"
fi

"$repo/scripts/install-deps.sh" apt-utils gnupg xz-utils python3

source "$repo/scripts/debian/root.sh"

# The server goes first at the end, then the root and its folder.
server_pid=
stop_server() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=
    fi
}
trap 'status=$?; stop_server; (exit "$status"); cleanup' EXIT

version=$("$repo/scripts/release/version.sh" "$repo")
commit=$(git -C "$repo" rev-parse HEAD)
commit_time=$(git -C "$repo" log -1 --format=%ct "$commit")
IFS=. read -r major minor patch <<<"$version"
newer=$major.$minor.$((patch + 1))
up_seconds=5
[ "$arch" = "$host_arch" ] || up_seconds=15
srv=$work/srv
export QUIRSEL_RELEASE_GNUPGHOME=$work/gnupg
unset QUIRSEL_RELEASE_KEY QUIRSEL_RELEASE_KEY_ID

fail() {
    echo "FAIL: $*" >&2
    return 1
}

# A key that signs nothing but this test's repository.
Throwaway_key() {
    mkdir -m 700 "$1"
    GNUPGHOME=$1 gpg --batch --quiet --passphrase '' --quick-gen-key "$2" default default never
}
keys() {
    Throwaway_key "$QUIRSEL_RELEASE_GNUPGHOME" "Quirsel upgrade test <upgrade-test@quirsel.invalid>"
    Throwaway_key "$work/stranger" "Someone else <someone@example.invalid>"
    note=$("$repo/scripts/release/sign.sh" check)
}

# This commit's package for the architecture.
older_package() {
    local build=build
    [ "$arch" = "$host_arch" ] || build=build-$arch
    older_deb=$repo/$build/quirsel_${version}_$arch.deb
    if [ ! -f "$older_deb" ]; then
        if [ "$arch" = "$host_arch" ]; then
            make -C "$repo" package JOBS="$jobs"
        else
            make -C "$repo" package ARCH="$arch" JOBS="$jobs"
        fi
        note="$(basename "$older_deb"), made now"
    else
        note="$(basename "$older_deb") of $(date -r "$older_deb" '+%F %H:%M')"
    fi
    [ -f "$older_deb" ]
}

# The same commit with its version raised, and its package: built here
# with only what the package holds, or cross-built for another architecture.
newer_package() {
    "$repo/scripts/release/newer-tree.sh" "$repo" "$work/newer" "$newer"
    [ "$(git -C "$work/newer" rev-parse HEAD^)" = "$commit" ] || fail "the checkout moved on during the test"
    if [ "$arch" = "$host_arch" ]; then
        # cpack builds nothing more: the package's own targets are built.
        cmake -S "$work/newer" -B "$work/newer/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
        cmake --build "$work/newer/build" -j "$jobs" --target quirsel icons compressed_docs
        (cd "$work/newer/build" && umask 022 && cpack -G DEB)
        newer_deb=$work/newer/build/quirsel_${newer}_$arch.deb
    else
        make -C "$work/newer" package ARCH="$arch" JOBS="$jobs"
        newer_deb=$work/newer/build-$arch/quirsel_${newer}_$arch.deb
    fi
    note="$(basename "$newer_deb")"
    [ -f "$newer_deb" ]
}

# A static server for the folder $srv, on 127.0.0.1 and a free port.
start_server() {
    mkdir -p "$srv"
    python3 -u -m http.server --bind 127.0.0.1 --directory "$srv" 0 >"$work/server.log" 2>&1 &
    server_pid=$!
    local i
    for i in $(seq 50); do
        port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\) .*/\1/p' "$work/server.log")
        [ -z "$port" ] || break
        kill -0 "$server_pid" || { cat "$work/server.log"; return 1; }
        sleep 0.1
    done
    [ -n "$port" ] || fail "the server did not say its port"
    base=http://127.0.0.1:$port
    note=$base
}

# publish TIME DEB: into the served repository, as a release does.
publish() {
    SOURCE_DATE_EPOCH=$1 QUIRSEL_APT_URL=$base/apt "$repo/scripts/release/apt-repo.sh" "$srv/apt" "$2"
    note=$(tail -n 1 "$step_log")
}

# What a user runs once: the two lines of the README that fetch the
# keyring and the sources file, run in the root with the server's address
# for the placeholder's.
add_repository() {
    local lines line target url
    lines=$(grep '^sudo wget -qO ' "$repo/README.md" || true)
    [ "$(grep -c . <<<"$lines")" -eq 2 ] || fail "README.md: not two 'sudo wget -qO' lines: $lines"
    in_root "${apt_get[@]}" install -y -qq --no-install-recommends wget
    while read -r line; do
        if ! [[ $line =~ ^sudo\ wget\ -qO\ (/etc/apt/[a-z.]+/quirsel[a-z.-]*)\ https://quirsel\.example\.org/apt/(quirsel[a-z.-]*)$ ]]; then
            fail "README.md: not a line of the expected form: $line"
        fi
        target=${BASH_REMATCH[1]} url=$base/apt/${BASH_REMATCH[2]}
        echo "wget -qO $target $url"
        in_root wget -qO "$target" "$url"
    done <<<"$lines"
    cat "$root/etc/apt/sources.list.d/quirsel.sources"
    cmp -s "$root/etc/apt/keyrings/quirsel-archive-keyring.gpg" "$srv/apt/quirsel-archive-keyring.gpg" \
        || fail "the README's lines did not install the keyring"
    ! grep -qi trusted "$root/etc/apt/sources.list.d/quirsel.sources" || fail "the sources file trusts without checking"
}

Installed() {
    in_root dpkg-query -W -f='${Version}' quirsel
}

# The program, offscreen, is still running when the timeout ends it.
starts() {
    local status=0
    in_root sh -c '
        export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/quirsel-runtime
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
        exec timeout '"$up_seconds"' quirsel' >"$work/quirsel.out" 2>&1 || status=$?
    cat "$work/quirsel.out"
    [ "$status" -eq 124 ] || fail "quirsel ended by itself with status $status before $up_seconds s"
}

install_older() {
    in_root "${apt_get[@]}" update
    in_root "${apt_get[@]}" install -y --no-install-recommends quirsel
    [ "$(Installed)" = "$version" ] || fail "installed $(Installed), not $version"
    in_root apt-cache policy quirsel
    starts
    note="quirsel $(Installed) from $base/apt, started"
}

# Points the root's sources file at another folder of the server.
use_folder() {
    sed -i "s|^URIs: .*|URIs: $base/$1|" "$root/etc/apt/sources.list.d/quirsel.sources"
}

# expect_refusal WHAT PATTERN COMMAND...: the command fails in the root,
# saying PATTERN, and quirsel stays at the older version.
expect_refusal() {
    local what=$1 pattern=$2 status=0
    shift 2
    in_root "$@" >"$work/refusal.out" 2>&1 || status=$?
    cat "$work/refusal.out"
    [ "$status" -ne 0 ] || fail "$what: apt took it (status 0)"
    grep -Eq "$pattern" "$work/refusal.out" || fail "$what: apt failed without saying /$pattern/"
    [ "$(Installed)" = "$version" ] || fail "$what: quirsel is now $(Installed)"
    # Whatever was read, an upgrade now takes nothing from there.
    in_root "${apt_get[@]}" upgrade -y >/dev/null 2>&1 || true
    [ "$(Installed)" = "$version" ] || fail "$what: apt-get upgrade then installed $(Installed)"
    grep -E "^(E|W|Err):" "$work/refusal.out" | sed 's/^/    /' >>"$work/refusals"
    note="refused: $(grep -Eo "$pattern" "$work/refusal.out" | head -n 1)"
}

# Copies of the published repository, each changed after signing.
Copy() {
    rm -rf "$srv/$1"
    cp -a "$srv/apt" "$srv/$1"
}
Packages_files() {
    local p=$1/dists/stable/main/binary-$arch/Packages
    gzip -9n -c "$p" >"$p.gz"
    xz -9 -T1 -c "$p" >"$p.xz"
}
tampered_copies() {
    local deb=pool/main/q/quirsel/quirsel_${newer}_$arch.deb size
    # The package's bytes changed in the middle, its size kept.
    Copy changed-deb
    size=$(stat -c %s "$srv/changed-deb/$deb")
    local byte=X
    [ "$(dd if="$srv/changed-deb/$deb" bs=1 skip=$((size / 2)) count=1 status=none)" != X ] || byte=Y
    printf '%s' "$byte" | dd of="$srv/changed-deb/$deb" bs=1 seek=$((size / 2)) conv=notrunc status=none
    ! cmp -s "$srv/apt/$deb" "$srv/changed-deb/$deb" || fail "the copy of the package is unchanged"
    # Another package named in the index, its size and hash with it.
    Copy changed-packages
    printf 'X' >>"$srv/changed-packages/$deb"
    Changed_record "$srv/changed-packages"
    Packages_files "$srv/changed-packages"
    # The signed text of InRelease changed: the hash of that changed
    # Packages written into it, the signature left as it was.
    Copy changed-inrelease
    cp -a "$srv/changed-packages/dists/stable/main" "$srv/changed-inrelease/dists/stable/"
    local index=main/binary-$arch/Packages sha
    sha=$(sha256sum "$srv/changed-packages/dists/stable/$index" | cut -d' ' -f1)
    sed -i "s|^ [0-9a-f]\{64\}\( *[0-9]* $index\)$| $sha\1|" "$srv/changed-inrelease/dists/stable/InRelease"
    grep -q " $sha " "$srv/changed-inrelease/dists/stable/InRelease" || fail "InRelease was not changed"
    rm "$srv/changed-inrelease/dists/stable/Release" "$srv/changed-inrelease/dists/stable/Release.gpg"
    # The index made again for the changed package, signed with another key.
    Copy other-key
    Other_key_index
}

# The newer package's record in the copy's Packages, with its new size
# and hashes, as whoever changed the package would write it.
Changed_record() {
    local copy=$1 deb=pool/main/q/quirsel/quirsel_${newer}_$arch.deb p
    p=$copy/dists/stable/main/binary-$arch/Packages
    python3 - "$p" "$copy/$deb" "$deb" <<'EOF'
import hashlib, sys
index, path, name = sys.argv[1:]
data = open(path, 'rb').read()
records = open(index).read().split('\n\n')
out = []
for r in records:
    if ('\nFilename: ' + name + '\n') in ('\n' + r + '\n'):
        lines = []
        for line in r.split('\n'):
            if line.startswith('Size: '):
                line = 'Size: %d' % len(data)
            elif line.startswith('SHA256: '):
                line = 'SHA256: ' + hashlib.sha256(data).hexdigest()
            elif line.startswith('SHA512: '):
                line = 'SHA512: ' + hashlib.sha512(data).hexdigest()
            lines.append(line)
        r = '\n'.join(lines)
    out.append(r)
open(index, 'w').write('\n\n'.join(out))
EOF
}

# The copy's Release made again over its changed Packages and signed with
# the stranger's key, as apt-ftparchive and gpg would for anyone.
Other_key_index() {
    local copy=$srv/other-key
    cp -a "$srv/changed-packages/dists/stable/main" "$copy/dists/stable/"
    cp "$srv/changed-packages/pool/main/q/quirsel/quirsel_${newer}_$arch.deb" "$copy/pool/main/q/quirsel/"
    sed -n '1,/^SHA256:/p' "$srv/apt/dists/stable/Release" | sed '$d' >"$work/release-head"
    (cd "$copy/dists/stable" && rm -f Release InRelease Release.gpg &&
        { cat "$work/release-head"; apt-ftparchive -o APT::FTPArchive::MD5=false -o APT::FTPArchive::SHA1=false \
            release . | sed -n '/^SHA256:/,$p'; } >Release.new && mv Release.new Release)
    QUIRSEL_RELEASE_GNUPGHOME=$work/stranger "$repo/scripts/release/sign.sh" clearsign \
        "$copy/dists/stable/Release" "$copy/dists/stable/InRelease"
    QUIRSEL_RELEASE_GNUPGHOME=$work/stranger "$repo/scripts/release/sign.sh" detach \
        "$copy/dists/stable/Release" "$copy/dists/stable/Release.gpg"
}

upgrade() {
    use_folder apt
    in_root "${apt_get[@]}" update
    in_root "${apt_get[@]}" upgrade -y
    [ "$(Installed)" = "$newer" ] || fail "after the upgrade quirsel is $(Installed), not $newer"
    in_root sh -c 'zcat /usr/share/doc/quirsel/changelog.gz | head -n 1' | tee /dev/stderr | grep -q "($newer)" \
        || fail "the installed changelog is not $newer's"
    starts
    note="quirsel $version -> $(Installed), started"
}

echo "Quirsel's APT repository on Debian $release $arch, upgrade $version -> $newer, commit ${commit:0:12}, $jobs jobs"
step "throwaway release key" keys
step "this commit's package" older_package
step "newer tree and package" newer_package
newer_time=$(git -C "$work/newer" log -1 --format=%ct)
step "debootstrap" need_debootstrap
step "archive address" find_archive
step "root of $release for $arch" make_root
step "mounts" mount_root
step "server on 127.0.0.1" start_server
step "publish $version" publish "$commit_time" "$older_deb"
step "keyring and sources file" add_repository
step "apt-get install quirsel" install_older
step "publish $newer" publish "$newer_time" "$newer_deb"
: >"$work/refusals"
step "tampered copies" tampered_copies
use_folder changed-deb
step "a .deb changed after signing" expect_refusal "changed .deb" "Hash Sum mismatch|[Hh]ashes of expected file" \
    sh -c "${apt_get[*]} update && ${apt_get[*]} upgrade -y"
use_folder changed-packages
step "a Packages file changed after signing" expect_refusal "changed Packages" \
    "Hash Sum mismatch|File has unexpected size|[Hh]ashes of expected file" "${apt_get[@]}" update
use_folder changed-inrelease
step "InRelease changed after signing" expect_refusal "changed InRelease" \
    "BADSIG|[Bb]ad signature|invalid|not signed" "${apt_get[@]}" update
# The other key is one apt trusts for other sources: Signed-By keeps it
# from signing for this one.
use_folder other-key
GNUPGHOME=$work/stranger gpg --batch --quiet --export >"$root/etc/apt/trusted.gpg.d/someone-else.gpg"
chmod 644 "$root/etc/apt/trusted.gpg.d/someone-else.gpg"
step "index signed by another trusted key" expect_refusal "another key" \
    "NO_PUBKEY|[Mm]issing key|not signed" "${apt_get[@]}" update
rm "$root/etc/apt/trusted.gpg.d/someone-else.gpg"
step "apt-get update && apt-get upgrade" upgrade
echo "apt's words on each refusal:"
cat "$work/refusals"
