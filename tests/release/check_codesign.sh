#!/usr/bin/env bash
# Authenticode signing of scripts/release/codesign.sh on a tiny Windows
# program (scripts/release/tiny-pe.py), with a throwaway authority and
# code-signing certificate made here with openssl: a signed file verifies
# against the authority, with the chain in it and SHA-256; one byte changed
# after signing, or another authority, does not verify; the PKCS#12 and the
# PEM certificate both sign, the password is on no command line and in no
# output; variables given only in part are refused; the same time signs the
# same bytes, and scripts/release/compare.sh finds two releases signed at
# other times alike once the signatures are removed, and a changed program
# not. (The Windows build's own files: make windows-sign-test.)
#   check_codesign.sh SRC
set -euo pipefail
src=$1
codesign=$src/scripts/release/codesign.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in osslsigncode openssl python3 zip unzip; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
done
unset QUIRSEL_CODESIGN_PKCS12 QUIRSEL_CODESIGN_PASSWORD_FILE QUIRSEL_CODESIGN_CERT QUIRSEL_CODESIGN_KEY \
    QUIRSEL_CODESIGN_TIMESTAMP_URL

# authority NAME: a self-signed authority in $tmp/NAME.{pem,key}.
authority() {
    openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/$1.key" -out "$tmp/$1.pem" -days 2 \
        -subj "/CN=$1" -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign 2>/dev/null
}
authority "Quirsel test authority"
authority "Someone else's authority"
ca=$tmp/Quirsel\ test\ authority.pem
openssl req -newkey rsa:2048 -nodes -keyout "$tmp/signer.key" -out "$tmp/signer.csr" \
    -subj "/O=Quirsel test/CN=Quirsel test signer" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$tmp/ext"
openssl x509 -req -in "$tmp/signer.csr" -CA "$ca" -CAkey "${ca%.pem}.key" -CAcreateserial -days 2 \
    -extfile "$tmp/ext" -out "$tmp/signer.pem" 2>/dev/null
password='pa ss"w$rd-never-shown'
printf '%s\n' "$password" >"$tmp/password"
openssl pkcs12 -export -in "$tmp/signer.pem" -inkey "$tmp/signer.key" -certfile "$ca" \
    -passout "file:$tmp/password" -out "$tmp/signer.p12"
cat "$tmp/signer.pem" "$ca" >"$tmp/chain.pem"

# Every command line osslsigncode is given, kept for a look.
mkdir "$tmp/bin"
real=$(command -v osslsigncode)
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec "%s" "$@"\n' "$tmp/command-lines" "$real" >"$tmp/bin/osslsigncode"
chmod +x "$tmp/bin/osslsigncode"
export PATH=$tmp/bin:$PATH

pe() { python3 "$src/scripts/release/tiny-pe.py" "$1"; }
verifies() { osslsigncode verify -CAfile "${2:-$ca}" -in "$1" >"$tmp/verify.out" 2>&1; }
with_p12() { QUIRSEL_CODESIGN_PKCS12=$tmp/signer.p12 QUIRSEL_CODESIGN_PASSWORD_FILE=$tmp/password "$@"; }
with_pem() { QUIRSEL_CODESIGN_CERT=$tmp/chain.pem QUIRSEL_CODESIGN_KEY=$tmp/signer.key "$@"; }

echo "-- status"
[ "$("$codesign" status)" = unsigned ] || fail "no certificate: status is not 'unsigned'"
# The subject as OpenSSL writes it: "O = Quirsel test, CN = ..." up to 3.4
# (Debian 12), "O=Quirsel test, CN=..." from 3.5 (Debian 13).
signer() { sed 's/ = /=/g'; }
[ "$(with_p12 "$codesign" check | signer)" = "O=Quirsel test, CN=Quirsel test signer" ] || fail "check names another signer"
[ "$(with_pem "$codesign" check | signer)" = "O=Quirsel test, CN=Quirsel test signer" ] || fail "check names another signer (PEM)"
# Variables given in part, or naming nothing: refused, saying which.
while IFS='|' read -r vars said; do
    if env $vars "$codesign" status >"$tmp/out" 2>&1; then fail "$vars: not refused"; fi
    grep -q "$said" "$tmp/out" || fail "$vars: refused without saying '$said': $(cat "$tmp/out")"
done <<EOF
QUIRSEL_CODESIGN_PKCS12=$tmp/signer.p12|needs QUIRSEL_CODESIGN_PASSWORD_FILE
QUIRSEL_CODESIGN_CERT=$tmp/chain.pem|go together
QUIRSEL_CODESIGN_KEY=$tmp/signer.key|go together
QUIRSEL_CODESIGN_PKCS12=$tmp/none.p12 QUIRSEL_CODESIGN_PASSWORD_FILE=$tmp/password|names no readable file
QUIRSEL_CODESIGN_PKCS12=$tmp/signer.p12 QUIRSEL_CODESIGN_PASSWORD_FILE=$tmp/password QUIRSEL_CODESIGN_CERT=$tmp/chain.pem|not both
QUIRSEL_CODESIGN_PASSWORD_FILE=$tmp/password|no certificate
QUIRSEL_CODESIGN_TIMESTAMP_URL=http://127.0.0.1:9/|no certificate
EOF
printf 'wrong\n' >"$tmp/wrong"
if QUIRSEL_CODESIGN_PKCS12=$tmp/signer.p12 QUIRSEL_CODESIGN_PASSWORD_FILE=$tmp/wrong "$codesign" check >"$tmp/out" 2>&1; then
    fail "a wrong password: not refused"
fi
echo "refused as they should be: parts of the variables, a wrong password"

echo "-- signing"
for how in p12 pem; do
    pe "$tmp/$how.exe"
    SOURCE_DATE_EPOCH=1700000000 "with_$how" "$codesign" sign "$tmp/$how.exe"
    verifies "$tmp/$how.exe" || fail "$how: the signed file does not verify: $(cat "$tmp/verify.out")"
    grep -q '^Message digest algorithm *: SHA256' "$tmp/verify.out" || fail "$how: not a SHA-256 signature"
    grep -q 'Signing time: Nov 14 22:13:20 2023 GMT' "$tmp/verify.out" || fail "$how: the signing time is not SOURCE_DATE_EPOCH's"
    osslsigncode extract-signature -pem -in "$tmp/$how.exe" -out "$tmp/$how.sig" >/dev/null
    [ "$(openssl pkcs7 -in "$tmp/$how.sig" -print_certs -noout | grep -c '^subject=')" -eq 2 ] ||
        fail "$how: the signature does not carry the chain (signer and authority)"
    echo "$how: verifies against the authority, SHA-256, the chain in it"
    # One byte of the program changed after signing.
    cp "$tmp/$how.exe" "$tmp/changed.exe"
    printf '\x90' | dd of="$tmp/changed.exe" bs=1 seek=512 conv=notrunc status=none
    if verifies "$tmp/changed.exe"; then fail "$how: a file changed after signing verifies"; fi
    if verifies "$tmp/$how.exe" "$tmp/Someone else's authority.pem"; then fail "$how: verifies against another authority"; fi
    echo "$how: one byte changed does not verify, nor against another authority"
done
! grep -qF "$password" "$tmp/command-lines" || fail "the password was on osslsigncode's command line"
! grep -rqF "$password" "$tmp/out" "$tmp/verify.out" || fail "the password was printed"
grep -q -- '-readpass' "$tmp/command-lines" || fail "osslsigncode was not told to read the password from its file"

echo "-- reproducible"
pe "$tmp/again.exe"
SOURCE_DATE_EPOCH=1700000000 with_p12 "$codesign" sign "$tmp/again.exe"
cmp -s "$tmp/p12.exe" "$tmp/again.exe" || fail "the same file, time and key signed two ways"
# Two releases: the zip holds a program signed at another time, the hashes
# named by SHA256SUMS and a manifest follow; alike with signatures removed.
release() { # DIR TIME [CHANGED]
    mkdir -p "$1/quirsel-0.1.0/Quirsel"
    pe "$1/quirsel-0.1.0/Quirsel/quirsel.exe"
    pe "$1/quirsel-0.1.0/quirsel-0.1.0-win64-setup.exe"
    [ -z "${3:-}" ] || printf '\x90' | dd of="$1/quirsel-0.1.0/Quirsel/quirsel.exe" bs=1 seek=512 conv=notrunc status=none
    SOURCE_DATE_EPOCH=$2 with_p12 "$codesign" sign "$1/quirsel-0.1.0/Quirsel/quirsel.exe" "$1/quirsel-0.1.0/quirsel-0.1.0-win64-setup.exe"
    (cd "$1/quirsel-0.1.0" && touch -d @1700000000 Quirsel Quirsel/quirsel.exe && TZ=UTC zip -q -X -9 quirsel-0.1.0-win64.zip Quirsel/ Quirsel/quirsel.exe && rm -r Quirsel)
    printf '{"hash": "%s"}\n' "$(sha256sum <"$1/quirsel-0.1.0/quirsel-0.1.0-win64.zip" | cut -d' ' -f1)" >"$1/quirsel-0.1.0/quirsel.json"
    (cd "$1/quirsel-0.1.0" && sha256sum -- * >SHA256SUMS)
}
release "$tmp/dist-a" 1700000000
release "$tmp/dist-b" 1700086400
release "$tmp/dist-c" 1700086400 changed
cmp -s "$tmp/dist-a/quirsel-0.1.0/SHA256SUMS" "$tmp/dist-b/quirsel-0.1.0/SHA256SUMS" && fail "the stand-in releases are alike"
"$src/scripts/release/compare.sh" "$tmp/dist-a" "$tmp/dist-b" >"$tmp/compare.out" || fail "compare.sh: $(cat "$tmp/compare.out")"
cat "$tmp/compare.out"
[ "$(grep -c '^unsigned' "$tmp/compare.out")" -eq 4 ] || fail "compare.sh did not find the four files alike but for signatures"
if "$src/scripts/release/compare.sh" "$tmp/dist-a" "$tmp/dist-c" >"$tmp/compare.out"; then
    fail "compare.sh finds a release with a changed program alike"
fi
grep -q '^DIFFERENT  quirsel-0.1.0/quirsel-0.1.0-win64.zip' "$tmp/compare.out" || fail "compare.sh did not name the zip: $(cat "$tmp/compare.out")"
echo "compare.sh: alike with signatures removed, a changed program refused"
