#!/usr/bin/env bash
# Authenticode signatures for the Windows files, with osslsigncode. The
# certificate and its key come from the environment and never from this
# repository, one of:
#   QUIRSEL_CODESIGN_PKCS12          a PKCS#12 file: the key, the certificate
#                                    and the chain up to the authority, with
#   QUIRSEL_CODESIGN_PASSWORD_FILE   a file holding its password; or
#   QUIRSEL_CODESIGN_CERT            a PEM file: the certificate, then the
#                                    intermediate certificates of its chain,
#   QUIRSEL_CODESIGN_KEY             and a PEM file with its key (encrypted or
#                                    not; QUIRSEL_CODESIGN_PASSWORD_FILE then
#                                    holds the password);
#   QUIRSEL_CODESIGN_TIMESTAMP_URL   an RFC 3161 time-stamp server, optional:
#                                    its time stamp keeps a signature valid
#                                    after the certificate expires.
# The password is read from its file by osslsigncode (-readpass): it is on
# no command line and in no output.
#
#   codesign.sh status          "unsigned" when no certificate is given, else
#                               the certificate's subject; fails when the
#                               variables are set only in part or name no
#                               readable file
#   codesign.sh check           the same, and with a certificate a probe signed
#                               and verified, so that a wrong password or key
#                               fails before a long build
#   codesign.sh sign FILE...    signs each PE file in place: SHA-256, the
#                               chain, the signing time SOURCE_DATE_EPOCH (the
#                               commit's) when set, a time stamp when a server
#                               is given
#   codesign.sh unsigned IN OUT OUT: IN without its signature
#
# An RSA key and no time-stamp server sign reproducibly: the same file, time
# and key give the same signature.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=${1:-}
[ $# -eq 0 ] || shift

fail() {
    echo "codesign.sh: $*" >&2
    exit 1
}
readable() { # VARIABLE
    local file=${!1}
    [ -f "$file" ] && [ -r "$file" ] || fail "$1 names no readable file: $file"
}

pkcs12=${QUIRSEL_CODESIGN_PKCS12:-}
cert=${QUIRSEL_CODESIGN_CERT:-}
key=${QUIRSEL_CODESIGN_KEY:-}
password=${QUIRSEL_CODESIGN_PASSWORD_FILE:-}
tsa=${QUIRSEL_CODESIGN_TIMESTAMP_URL:-}
credentials=()
if [ -n "$pkcs12" ]; then
    [ -z "$cert$key" ] || fail "set QUIRSEL_CODESIGN_PKCS12 or QUIRSEL_CODESIGN_CERT and _KEY, not both"
    [ -n "$password" ] || fail "QUIRSEL_CODESIGN_PKCS12 needs QUIRSEL_CODESIGN_PASSWORD_FILE (an empty file for none)"
    readable QUIRSEL_CODESIGN_PKCS12
    credentials=(-pkcs12 "$pkcs12")
elif [ -n "$cert$key" ]; then
    [ -n "$cert" ] && [ -n "$key" ] || fail "QUIRSEL_CODESIGN_CERT and QUIRSEL_CODESIGN_KEY go together"
    readable QUIRSEL_CODESIGN_CERT
    readable QUIRSEL_CODESIGN_KEY
    credentials=(-certs "$cert" -key "$key")
elif [ -n "$password$tsa" ]; then
    fail "a password file or time-stamp server is set, but no certificate (QUIRSEL_CODESIGN_PKCS12 or QUIRSEL_CODESIGN_CERT)"
fi
if [ -n "$password" ]; then
    readable QUIRSEL_CODESIGN_PASSWORD_FILE
    credentials+=(-readpass "$password")
fi
if [ -n "$tsa" ] && ! [[ $tsa =~ ^https?://[^[:space:]]+$ ]]; then
    fail "QUIRSEL_CODESIGN_TIMESTAMP_URL is not an http(s) address: $tsa"
fi

# The signer's subject, from the certificate itself.
subject() {
    local pem
    if [ -n "$pkcs12" ]; then
        pem=$(openssl pkcs12 -in "$pkcs12" -passin "file:$password" -nokeys -clcerts 2>/dev/null ||
            openssl pkcs12 -legacy -in "$pkcs12" -passin "file:$password" -nokeys -clcerts 2>/dev/null) ||
            fail "cannot read QUIRSEL_CODESIGN_PKCS12 with the password of QUIRSEL_CODESIGN_PASSWORD_FILE"
    else
        pem=$(cat "$cert")
    fi
    openssl x509 -noout -subject <<<"$pem" 2>/dev/null | sed "s/^subject=//" ||
        fail "no certificate in the code-signing files"
}

sign_one() { # FILE
    local file=$1 out
    [ -f "$file" ] || fail "no file to sign: $file"
    out=$(mktemp "$file.signing.XXXXXX")
    rm -f "$out"
    local args=(sign "${credentials[@]}" -h sha256 -n Quirsel)
    [ -z "${SOURCE_DATE_EPOCH:-}" ] || args+=(-time "$SOURCE_DATE_EPOCH")
    [ -z "$tsa" ] || args+=(-ts "$tsa")
    if ! osslsigncode "${args[@]}" -in "$file" -out "$out" >"$out.log" 2>&1; then
        cat "$out.log" >&2
        rm -f "$out" "$out.log"
        fail "osslsigncode could not sign $file"
    fi
    rm -f "$out.log"
    chmod --reference="$file" "$out"
    mv -f "$out" "$file"
}

case "$mode" in
status | check)
    [ $# -eq 0 ] || fail "usage: codesign.sh $mode"
    if [ ${#credentials[@]} -eq 0 ]; then
        echo unsigned
        exit 0
    fi
    command -v osslsigncode >/dev/null || fail "osslsigncode is not installed (scripts/install-deps.sh osslsigncode)"
    name=$(subject)
    if [ "$mode" = check ]; then
        probe=$(mktemp -d "${TMPDIR:-/tmp}/quirsel-codesign.XXXXXX")
        trap 'rm -rf "$probe"' EXIT
        python3 "$here/tiny-pe.py" "$probe/probe.exe"
        (sign_one "$probe/probe.exe") || fail "the code-signing certificate cannot sign"
        osslsigncode extract-signature -in "$probe/probe.exe" -out "$probe/probe.sig" >/dev/null 2>&1 ||
            fail "the probe signed with the certificate carries no signature"
    fi
    echo "$name"
    ;;
sign)
    [ $# -ge 1 ] || fail "usage: codesign.sh sign FILE..."
    [ ${#credentials[@]} -gt 0 ] || fail "no code-signing certificate in the environment (docs/releasing.md)"
    for f in "$@"; do
        sign_one "$f"
    done
    ;;
unsigned)
    [ $# -eq 2 ] || fail "usage: codesign.sh unsigned IN OUT"
    rm -f "$2"
    # A file that carries none is its own unsigned copy.
    if osslsigncode extract-signature -in "$1" -out "$2.sig" >/dev/null 2>&1; then
        rm -f "$2.sig"
        osslsigncode remove-signature -in "$1" -out "$2" >/dev/null 2>&1 || fail "cannot remove the signature of $1"
    else
        rm -f "$2.sig"
        cp "$1" "$2"
    fi
    ;;
*)
    echo "usage: $0 status | check | sign FILE... | unsigned IN OUT" >&2
    exit 2
    ;;
esac
