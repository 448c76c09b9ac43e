#!/usr/bin/env bash
# The Windows build signed as a release signs it, with a throwaway
# authority and code-signing certificate made here (openssl):
#   scripts/windows/sign-test.sh HOST_BUILD SIGNED_BUILD [JOBS]
# SIGNED_BUILD (build-windows-signed/ from make windows-sign-test) gets the
# cross build, its zip and setup signed (scripts/windows/pack.sh), then:
#   - the setup and the zip's quirsel.exe verify against the authority
#     (osslsigncode verify -CAfile), and not against another one; a copy of
#     each with one byte changed does not verify;
#   - the winget and Scoop manifests made for them pass
#     scripts/release/check-manifests.py;
#   - the whole of make windows-test on these files (scripts/windows/
#     test.sh): the suite under Wine, the windows against the host build's,
#     and the installer checks, which with the authority also verify the
#     installed quirsel.exe and uninstall.exe.
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
host_build=$(cd "$1" && pwd)
signed_build=$2
jobs=${3:-$(nproc 2>/dev/null || echo 2)}
"$here/scripts/install-deps.sh" osslsigncode openssl unzip python3

mkdir -p "$signed_build"
signed_build=$(cd "$signed_build" && pwd)
keys=$signed_build/codesign-test
rm -rf "$keys"
mkdir -m 700 "$keys"
fail() { echo "FAIL: $*" >&2; exit 1; }

authority() { # NAME FILE
    openssl req -x509 -newkey rsa:3072 -nodes -keyout "$2.key" -out "$2.pem" -days 7 -subj "/CN=$1" \
        -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign 2>/dev/null
}
authority "Quirsel sign-test authority" "$keys/ca"
authority "Another authority" "$keys/other"
openssl req -newkey rsa:3072 -nodes -keyout "$keys/signer.key" -out "$keys/signer.csr" \
    -subj "/O=Quirsel sign test/CN=Quirsel developers" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >"$keys/ext"
openssl x509 -req -in "$keys/signer.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" -CAcreateserial -days 7 \
    -extfile "$keys/ext" -out "$keys/signer.pem" 2>/dev/null
openssl rand -hex 16 >"$keys/password"
openssl pkcs12 -export -in "$keys/signer.pem" -inkey "$keys/signer.key" -certfile "$keys/ca.pem" \
    -passout "file:$keys/password" -out "$keys/signer.p12"
rm "$keys/signer.key" "$keys/ca.key" "$keys/other.key"
export QUIRSEL_CODESIGN_PKCS12=$keys/signer.p12 QUIRSEL_CODESIGN_PASSWORD_FILE=$keys/password
unset QUIRSEL_CODESIGN_CERT QUIRSEL_CODESIGN_KEY QUIRSEL_CODESIGN_TIMESTAMP_URL

echo "== The Windows build, signed by $("$here/scripts/release/codesign.sh" check)"
version=$("$here/scripts/release/version.sh" "$here")
zip_file=$signed_build/quirsel-$version-win64.zip
setup=$signed_build/quirsel-$version-win64-setup.exe
rm -f "$zip_file" "$setup"
"$here/scripts/windows/build.sh" "$host_build" "$signed_build" "$jobs" >"$signed_build/sign-test-build.log" 2>&1 ||
    { tail -n 40 "$signed_build/sign-test-build.log" >&2; fail "the signed Windows build"; }

echo "== The signatures"
failures=0
verifies() { osslsigncode verify -CAfile "$2" -in "$1" >"$keys/verify.out" 2>&1; }
check_file() { # WHAT FILE
    local what=$1 file=$2
    osslsigncode verify -CAfile "$keys/ca.pem" -in "$file" | grep -E 'Subject|Message digest algorithm|Signature verification|Succeeded'
    if verifies "$file" "$keys/ca.pem"; then echo "PASS: $what verifies"; else echo "FAIL: $what does not verify"; failures=$((failures + 1)); fi
    if verifies "$file" "$keys/other.pem"; then echo "FAIL: $what verifies against another authority"; failures=$((failures + 1)); else echo "PASS: $what does not verify against another authority"; fi
    cp "$file" "$keys/changed.exe"
    local at=$(( $(stat -c %s "$file") / 3 )) byte
    byte=$(dd if="$file" bs=1 skip="$at" count=1 status=none | od -An -tu1 | tr -d ' ')
    printf "\\x$(printf %02x $(( (byte + 1) % 256 )))" | dd of="$keys/changed.exe" bs=1 seek="$at" conv=notrunc status=none
    if verifies "$keys/changed.exe" "$keys/ca.pem"; then echo "FAIL: $what with one byte changed verifies"; failures=$((failures + 1)); else echo "PASS: $what with one byte changed does not verify"; fi
}
check_file "the installer" "$setup"
unzip -p "$zip_file" Quirsel/quirsel.exe >"$keys/quirsel.exe"
check_file "the zip's quirsel.exe" "$keys/quirsel.exe"

echo "== The manifests of these files"
rm -rf "$keys/release"
mkdir "$keys/release"
cp "$zip_file" "$setup" "$keys/release/"
python3 "$here/scripts/release/manifests.py" "$keys/release" "$version" "https://quirsel.example.org/quirsel-$version/" \
    "$(cat "$signed_build/source-date-epoch")"
if python3 "$here/scripts/release/check-manifests.py" "$keys/release" --nsi "$here/packaging/windows/quirsel.nsi.in"; then
    echo "PASS: the manifests name the signed files and their hashes"
else
    echo "FAIL: the manifests"; failures=$((failures + 1))
fi

echo "== make windows-test on the signed files"
QUIRSEL_CODESIGN_CAFILE=$keys/ca.pem "$here/scripts/windows/test.sh" "$signed_build" "$jobs" "$host_build" || failures=$((failures + 1))
echo "sign test: $failures failed"
[ "$failures" -eq 0 ]
