#!/usr/bin/env bash
# The winget and Scoop manifests of scripts/release/manifests.py, on a
# stand-in release folder (a zip holding Quirsel\quirsel.exe and a setup,
# both tiny programs, and their SHA256SUMS): what it writes passes
# scripts/release/check-manifests.py and names exactly those files and their
# hashes, the installer's ProductCode being the uninstall key of
# packaging/windows/quirsel.nsi.in; each manifest broken in one way is
# refused, naming the rule: a wrong hash, a missing field, a value outside
# its enumeration or pattern, a file changed after the manifests were
# written, a path the zip does not hold, another product code.
#   check_manifests.sh SRC
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in python3 zip; do
    command -v "$tool" >/dev/null || fail "$tool is missing: scripts/install-deps.sh installs it"
done
nsi=$src/packaging/windows/quirsel.nsi.in
version=1.2.3
url=https://downloads.example.net/quirsel/quirsel-$version/

release=$tmp/release
mkdir -p "$release/Quirsel"
python3 "$src/scripts/release/tiny-pe.py" "$release/Quirsel/quirsel.exe"
python3 "$src/scripts/release/tiny-pe.py" "$release/quirsel-$version-win64-setup.exe"
printf 'a stand-in\n' >>"$release/quirsel-$version-win64-setup.exe"
(cd "$release" && zip -q -X "quirsel-$version-win64.zip" Quirsel/ Quirsel/quirsel.exe && rm -r Quirsel)
python3 "$src/scripts/release/manifests.py" "$release" "$version" "$url" 1798784385
(cd "$release" && sha256sum quirsel-* quirsel.json >SHA256SUMS)
check() { python3 "$src/scripts/release/check-manifests.py" "$1" --nsi "$nsi"; }
check "$release" || fail "the manifests as written are refused"

winget=$release/winget/manifests/q/Quirsel/Quirsel/$version
installer=$winget/Quirsel.Quirsel.installer.yaml
[ "$(cd "$winget" && ls | tr '\n' ' ')" = "Quirsel.Quirsel.installer.yaml Quirsel.Quirsel.locale.en-US.yaml Quirsel.Quirsel.locale.it-IT.yaml Quirsel.Quirsel.yaml " ] ||
    fail "the winget folder holds: $(ls "$winget")"
# Exactly the release's two files, at the address given, with their hashes.
Sum() { sha256sum <"$release/$1" | cut -d' ' -f1; }
named=$(sed -n 's/^ *InstallerUrl: //p; s/^ *InstallerSha256: //p' "$installer" | tr -d "'" | tr 'A-F' 'a-f' | tr '\n' ' ')
expected="${url}quirsel-$version-win64-setup.exe $(Sum "quirsel-$version-win64-setup.exe") ${url}quirsel-$version-win64.zip $(Sum "quirsel-$version-win64.zip") "
[ "$named" = "$expected" ] || fail "the installer manifest names: $named"
python3 - "$release/quirsel.json" "$url" "$version" "$(Sum "quirsel-$version-win64.zip")" <<'EOF' || fail "quirsel.json names other files"
import json, sys
m = json.load(open(sys.argv[1]))
url, version, digest = sys.argv[2:]
assert m['url'] == url + f'quirsel-{version}-win64.zip' and m['hash'] == digest, m
assert m['version'] == version and m['extract_dir'] == 'Quirsel' and m['bin'] == 'quirsel.exe', m
assert m['autoupdate']['url'] == url.replace(version, '$version') + 'quirsel-$version-win64.zip', m
EOF
grep -qx '    ProductCode: Quirsel' "$installer" || fail "the nullsoft installer's ProductCode is not Quirsel"
echo "the manifests name the release's files and hashes, and pass the checker"

# broken FILE SED SAID: a copy of the release with FILE changed by SED is
# refused, saying SAID.
broken() {
    local copy=$tmp/broken
    rm -rf "$copy"
    cp -a "$release" "$copy"
    sed -i "$2" "$copy/$1"
    cmp -s "$release/$1" "$copy/$1" && fail "$2 changed nothing in $1"
    if check "$copy" >"$tmp/out" 2>&1; then
        fail "not refused: $1 changed by $2"
    fi
    grep -qF -- "$3" "$tmp/out" || fail "$1 changed by $2: refused without saying '$3': $(cat "$tmp/out")"
    echo "refused: $1, $2: $(grep -F -- "$3" "$tmp/out" | head -n 1)"
}
w=winget/manifests/q/Quirsel/Quirsel/$version
while IFS='|' read -r file edit said; do
    broken "$file" "$edit" "$said"
done <<EOF
$w/Quirsel.Quirsel.installer.yaml|0,/InstallerSha256: .*/s//InstallerSha256: 0000000000000000000000000000000000000000000000000000000000000000/|the SHA-256 of quirsel-$version-win64-setup.exe
$w/Quirsel.Quirsel.installer.yaml|s/InstallerSha256: '*\([0-9A-F]*\)'*$/InstallerSha256: \1A/|does not match ^[A-Fa-f0-9]{64}\$
$w/Quirsel.Quirsel.locale.en-US.yaml|/^License:/d|License is required
$w/Quirsel.Quirsel.locale.en-US.yaml|/^Publisher:/d|Publisher is required
$w/Quirsel.Quirsel.yaml|/^DefaultLocale:/d|DefaultLocale is required
$w/Quirsel.Quirsel.installer.yaml|0,/Architecture: x64/s//Architecture: amd64/|"amd64" is not one of
$w/Quirsel.Quirsel.installer.yaml|s/Scope: user/Scope: everyone/|"everyone" is not one of
$w/Quirsel.Quirsel.installer.yaml|s/InstallerType: nullsoft/InstallerType: nsis/|"nsis" is not one of
$w/Quirsel.Quirsel.installer.yaml|/NestedInstallerType:/d|a zip needs NestedInstallerType
$w/Quirsel.Quirsel.installer.yaml|s/RelativeFilePath: Quirsel.quirsel.exe/RelativeFilePath: Quirsel\\\\quirsel-gui.exe/|holds no Quirsel\\quirsel-gui.exe
$w/Quirsel.Quirsel.installer.yaml|0,/ProductCode: Quirsel/s//ProductCode: Quirsel.Quirsel/|is not the uninstall key the installer writes
$w/Quirsel.Quirsel.installer.yaml|s/InstallModes:/InstalModes:/|InstalModes is not a field of the schema
$w/Quirsel.Quirsel.installer.yaml|s#InstallerUrl: '*https://#InstallerUrl: ftp://#|does not match ^[Hh][Tt][Tt][Pp][Ss]?://.+\$
$w/Quirsel.Quirsel.installer.yaml|s/^ManifestVersion: .*/ManifestVersion: 1.9.0/|not 1.10.0
$w/Quirsel.Quirsel.locale.it-IT.yaml|s/^PackageLocale: it-IT/PackageLocale: it_IT/|PackageLocale "it_IT" does not match
$w/Quirsel.Quirsel.locale.it-IT.yaml|s/^PackageIdentifier: Quirsel.Quirsel/PackageIdentifier: Quirsel Quirsel/|the files name more than one package
quirsel.json|s/"hash": "[0-9a-f]*"/"hash": "0000000000000000000000000000000000000000000000000000000000000000"/|the SHA-256 of quirsel-$version-win64.zip
quirsel.json|/"bin":/d|bin is required
quirsel.json|s/"extract_dir": "Quirsel"/"extract_dir": "quirsel"/|extract_dir 'quirsel' is not a folder of the zip
quirsel.json|s/quirsel-\$version-win64.zip/quirsel-win64.zip/|autoupdate's url, given this version, is not the url
SHA256SUMS|1s/^[0-9a-f]*/0000000000000000000000000000000000000000000000000000000000000000/|SHA256SUMS gives
quirsel-$version-win64-setup.exe|s/a stand-in/another one/|the SHA-256 of quirsel-$version-win64-setup.exe
EOF
