#!/usr/bin/env bash
# Signs with the release key, which comes from the environment and never
# from this repository:
#   QUIRSEL_RELEASE_KEY        a file holding the secret key (what
#                              `gpg --export-secret-keys` writes, armoured or
#                              not), imported into a private GnuPG home that
#                              goes away at the end; or
#   QUIRSEL_RELEASE_GNUPGHOME  a GnuPG home holding it, used as it is;
#   QUIRSEL_RELEASE_KEY_ID     its fingerprint, needed when that home holds
#                              more than one secret key;
#   QUIRSEL_RELEASE_PASSPHRASE_FILE
#                              the passphrase, when the key has one and no
#                              agent is there to ask for it.
#
#   sign.sh check                  names the key, or fails saying what is missing
#   sign.sh clearsign FILE OUT     OUT: FILE with a signature around it (InRelease)
#   sign.sh detach FILE OUT        OUT: FILE's detached, armoured signature
#   sign.sh keyring OUT            OUT: the public key, as a binary keyring for
#                                  apt's Signed-By
set -euo pipefail
mode=${1:-}

home=
tmp_home=
cleanup() {
    if [ -n "$tmp_home" ]; then
        gpgconf --homedir "$tmp_home" --kill all 2>/dev/null || true
        rm -rf "$tmp_home"
    fi
}
trap cleanup EXIT

if [ -n "${QUIRSEL_RELEASE_KEY:-}" ] && [ -n "${QUIRSEL_RELEASE_GNUPGHOME:-}" ]; then
    echo "sign.sh: set QUIRSEL_RELEASE_KEY or QUIRSEL_RELEASE_GNUPGHOME, not both" >&2
    exit 1
elif [ -n "${QUIRSEL_RELEASE_KEY:-}" ]; then
    if [ ! -f "$QUIRSEL_RELEASE_KEY" ] || [ ! -r "$QUIRSEL_RELEASE_KEY" ]; then
        echo "sign.sh: QUIRSEL_RELEASE_KEY names no readable file: $QUIRSEL_RELEASE_KEY" >&2
        exit 1
    fi
    tmp_home=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-sign.XXXXXX")
    home=$tmp_home
    gpg --homedir "$home" --batch --quiet --import -- "$QUIRSEL_RELEASE_KEY" 2>/dev/null || {
        echo "sign.sh: gpg cannot import $QUIRSEL_RELEASE_KEY" >&2
        exit 1
    }
elif [ -n "${QUIRSEL_RELEASE_GNUPGHOME:-}" ]; then
    if [ ! -d "$QUIRSEL_RELEASE_GNUPGHOME" ]; then
        echo "sign.sh: QUIRSEL_RELEASE_GNUPGHOME is no folder: $QUIRSEL_RELEASE_GNUPGHOME" >&2
        exit 1
    fi
    home=$QUIRSEL_RELEASE_GNUPGHOME
else
    echo "sign.sh: no release key: set QUIRSEL_RELEASE_KEY (a secret key file) or" >&2
    echo "QUIRSEL_RELEASE_GNUPGHOME (a GnuPG home holding it); see docs/releasing.md" >&2
    exit 1
fi

# The secret keys there, by fingerprint.
mapfile -t secret < <(gpg --homedir "$home" --batch --with-colons --list-secret-keys 2>/dev/null |
    awk -F: '$1 == "sec" { want = 1; next } want && $1 == "fpr" { print $10; want = 0 }')
key=${QUIRSEL_RELEASE_KEY_ID:-}
key=${key#0x}
if [ -n "$key" ]; then
    if ! [[ $key =~ ^[0-9A-Fa-f]{16,40}$ ]]; then
        echo "sign.sh: QUIRSEL_RELEASE_KEY_ID is not a key ID or fingerprint: $key" >&2
        exit 1
    fi
    found=
    for f in "${secret[@]}"; do
        case ${f^^} in *"${key^^}") found=$f ;; esac
    done
    if [ -z "$found" ]; then
        echo "sign.sh: no secret key $key in the release key's GnuPG home" >&2
        exit 1
    fi
    key=$found
elif [ "${#secret[@]}" -eq 1 ]; then
    key=${secret[0]}
elif [ "${#secret[@]}" -eq 0 ]; then
    echo "sign.sh: the release key's GnuPG home holds no secret key" >&2
    exit 1
else
    echo "sign.sh: the release key's GnuPG home holds ${#secret[@]} secret keys: set QUIRSEL_RELEASE_KEY_ID" >&2
    exit 1
fi

gpg=(gpg --homedir "$home" --batch --quiet --yes --no-tty --local-user "$key!" --digest-algo SHA512)
if [ -n "${QUIRSEL_RELEASE_PASSPHRASE_FILE:-}" ]; then
    gpg+=(--pinentry-mode loopback --passphrase-file "$QUIRSEL_RELEASE_PASSPHRASE_FILE")
fi

case "$mode" in
check)
    [ $# -eq 1 ] || { echo "usage: $0 check" >&2; exit 2; }
    # A signature that cannot be made fails here, before a long build.
    echo probe | "${gpg[@]}" --detach-sign --armor >/dev/null || {
        echo "sign.sh: the release key $key cannot sign" >&2
        exit 1
    }
    echo "$key"
    ;;
clearsign | detach)
    [ $# -eq 3 ] || { echo "usage: $0 $mode FILE OUT" >&2; exit 2; }
    if [ "$mode" = clearsign ]; then
        "${gpg[@]}" --clearsign --output "$3.tmp" -- "$2"
    else
        "${gpg[@]}" --detach-sign --armor --output "$3.tmp" -- "$2"
    fi
    mv -f -- "$3.tmp" "$3"
    ;;
keyring)
    [ $# -eq 2 ] || { echo "usage: $0 keyring OUT" >&2; exit 2; }
    gpg --homedir "$home" --batch --quiet --export-options export-minimal --export "$key" >"$2.tmp"
    mv -f -- "$2.tmp" "$2"
    ;;
*)
    echo "usage: $0 check | clearsign FILE OUT | detach FILE OUT | keyring OUT" >&2
    exit 2
    ;;
esac
