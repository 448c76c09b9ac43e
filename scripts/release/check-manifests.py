#!/usr/bin/env python3
"""Checks the winget and Scoop manifests of a release folder against the
rules of their schemas and against the files beside them:

   check-manifests.py DIR [--nsi QUIRSEL_NSI]

DIR is what scripts/release/manifests.py wrote into (a release folder, or
the tests' stand-in). Prints one line per manifest and fails, naming every
broken rule, when one is broken. QUIRSEL_NSI (packaging/windows/
quirsel.nsi.in) gives the uninstall key the installer writes.

The rules of the winget manifest schema 1.10.0 that are checked (the JSON
schemas manifest.{version,installer,defaultLocale,locale}.1.10.0.json):
  every file   PackageIdentifier: 2 to 8 parts joined by ".", each 1 to 32
               characters, none of them blank or \\/:*?"<>| or a control
               character, 128 at most; PackageVersion: none of \\/:*?"<>| or
               a control character, 128 at most; ManifestType the file's own
               (version, installer, defaultLocale, locale); ManifestVersion
               1.10.0; the same identifier and version in all the files; no
               field the schema does not define (a misspelt one would be
               left unread); the files where winget-pkgs wants them:
               manifests/<first letter>/<identifier's parts>/<version>/
               <identifier>.yaml, .installer.yaml, .locale.<locale>.yaml
  version      DefaultLocale required, a locale (the pattern
               ^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$,
               20 at most), and a defaultLocale file of that locale
  defaultLocale  PackageLocale, Publisher (2-256), PackageName (2-256),
               License (3-512), ShortDescription (3-256) required;
               Description 3-10000, Copyright 3-512; every ...Url field
               ^[Hh][Tt][Tt][Pp][Ss]?://.+$, 2048 at most; Tags at most 16,
               unique, each 1-40
  locale       PackageLocale required, a locale; the same lengths
  installer    Installers: 1 to 1024, each with Architecture (x86, x64, arm,
               arm64, neutral), InstallerUrl (the Url pattern) and
               InstallerSha256 (^[A-Fa-f0-9]{64}$); InstallerType one of msix,
               msi, appx, exe, zip, inno, nullsoft, wix, burn, pwa, portable,
               advancedInstaller, given for every installer (here or at the
               root); NestedInstallerType (the same but zip and pwa) and
               NestedInstallerFiles (1-1024, RelativeFilePath 1-512,
               PortableCommandAlias 1-40) for a zip; Scope user or machine;
               InstallModes unique, of interactive, silent,
               silentWithProgress; InstallerSwitches' values 1-512 and its
               keys those of the schema; UpgradeBehavior install,
               uninstallPrevious or deny; ProductCode 1-255; MinimumOSVersion
               up to four numbers of 0-65535; ReleaseDate a date (YYYY-MM-DD);
               AppsAndFeaturesEntries' DisplayName and Publisher 1-256,
               DisplayVersion 1-128
And of what they name:
  - each InstallerUrl's file is in DIR, with the SHA-256 given;
  - the nullsoft installer's ProductCode (and that of its apps-and-features
    entry) is the name of the uninstall key the installer writes;
  - the zip holds each NestedInstallerFiles path (a Windows path, "\\");
  - with SHA256SUMS in DIR, every hash named is the one it lists.
The rules of a Scoop app manifest (Scoop's schema.json and its autoupdate):
  version, description, homepage, license, url, hash, bin required;
  homepage and url http(s); hash 64 hexadecimal digits (or "sha256:" and
  them); version the winget one; url's file in DIR with that hash;
  extract_dir a folder of the zip, and bin and each shortcuts target
  ([file, name]) a file in it; checkver with a url and a jsonpath or regex;
  autoupdate's url the url with $version for the version, its hash from a
  url naming $baseurl or $url (with a regex naming $sha256 and $basename) or
  from the url's own .sha256.
The parser reads the YAML that manifests.py writes: block mappings and
lists, plain and quoted scalars; anything else is refused."""
import json
import os
import re
import sys
import zipfile

# No __pycache__ in the checkout, which a release needs clean.
sys.dont_write_bytecode = True
from manifests import sha256  # noqa: E402

MANIFEST_VERSION = '1.10.0'
NAME_PART = r'[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}'
IDENTIFIER = re.compile(rf'^{NAME_PART}(\.{NAME_PART}){{1,7}}$')
VERSION = re.compile(r'^[^\\/:\*\?"<>\|\x01-\x1f]+$')
LOCALE = re.compile(r'^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$')
URL = re.compile(r'^[Hh][Tt][Tt][Pp][Ss]?://.+$')
SHA256 = re.compile(r'^[A-Fa-f0-9]{64}$')
OS_NUMBER = r'(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])'
OS_VERSION = re.compile(rf'^{OS_NUMBER}(\.{OS_NUMBER}){{0,3}}$')
DATE = re.compile(r'^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])$')
INSTALLER_TYPES = {'msix', 'msi', 'appx', 'exe', 'zip', 'inno', 'nullsoft', 'wix', 'burn', 'pwa', 'portable',
                   'advancedInstaller'}
NESTED_TYPES = INSTALLER_TYPES - {'zip', 'pwa'}
ARCHITECTURES = {'x86', 'x64', 'arm', 'arm64', 'neutral'}
SWITCHES = {'Silent', 'SilentWithProgress', 'Interactive', 'InstallLocation', 'Log', 'Upgrade', 'Custom', 'Repair'}
COMMON = {'PackageIdentifier', 'PackageVersion', 'ManifestType', 'ManifestVersion'}
LOCALE_FIELDS = COMMON | {
    'PackageLocale', 'Publisher', 'PublisherUrl', 'PublisherSupportUrl', 'PrivacyUrl', 'Author', 'PackageName',
    'PackageUrl', 'License', 'LicenseUrl', 'Copyright', 'CopyrightUrl', 'ShortDescription', 'Description',
    'Moniker', 'Tags', 'Agreements', 'ReleaseNotes', 'ReleaseNotesUrl', 'PurchaseUrl', 'InstallationNotes',
    'Documentations', 'Icons'}
INSTALLER_FIELDS = {
    'InstallerLocale', 'Platform', 'MinimumOSVersion', 'Architecture', 'InstallerType', 'NestedInstallerType',
    'NestedInstallerFiles', 'Scope', 'InstallerUrl', 'InstallerSha256', 'SignatureSha256', 'InstallModes',
    'InstallerSwitches', 'InstallerSuccessCodes', 'ExpectedReturnCodes', 'UpgradeBehavior', 'Commands',
    'Protocols', 'FileExtensions', 'Dependencies', 'PackageFamilyName', 'ProductCode', 'Capabilities',
    'RestrictedCapabilities', 'Markets', 'InstallerAbortsTerminal', 'ReleaseDate', 'InstallLocationRequired',
    'RequireExplicitUpgrade', 'DisplayInstallWarnings', 'UnsupportedOSArchitectures', 'UnsupportedArguments',
    'AppsAndFeaturesEntries', 'ElevationRequirement', 'InstallationMetadata', 'DownloadCommandProhibited',
    'RepairBehavior', 'ArchiveBinariesDependOnPath'}
ROOT_INSTALLER_FIELDS = (INSTALLER_FIELDS - {'Architecture', 'InstallerUrl', 'InstallerSha256', 'SignatureSha256'}
                         | COMMON | {'Channel', 'Installers'})


class Refused(Exception):
    pass


def parse_yaml(text):
    """Block mappings and lists of the subset manifests.py writes."""
    lines = []
    for number, raw in enumerate(text.split('\n'), 1):
        if '\t' in raw:
            raise Refused(f'line {number}: a tab')
        stripped = raw.strip()
        if not stripped or stripped.startswith('#'):
            continue
        lines.append((number, len(raw) - len(raw.lstrip(' ')), stripped))

    def value_of(number, text):
        if text.startswith("'"):
            if not text.endswith("'") or len(text) < 2 or "'" in text[1:-1].replace("''", ''):
                raise Refused(f'line {number}: a quoted scalar that does not end')
            return text[1:-1].replace("''", "'")
        if text.startswith('"'):
            try:
                value = json.loads(text)
            except ValueError:
                raise Refused(f'line {number}: a double-quoted scalar that is not plain JSON')
            if not isinstance(value, str):
                raise Refused(f'line {number}: not a string')
            return value
        if text[0] in '&*!|>{[%@`' or ': ' in text or ' #' in text:
            raise Refused(f'line {number}: YAML this checker does not read: {text}')
        return text

    def block(i, indent):
        if lines[i][2].startswith('- '):
            items = []
            while i < len(lines) and lines[i][1] == indent and lines[i][2].startswith('- '):
                number, _, text = lines[i]
                rest = text[2:]
                inner = indent + 2
                if re.match(r'^[A-Za-z0-9]+:( |$)', rest):
                    lines[i] = (number, inner, rest)
                    item, i = mapping(i, inner)
                else:
                    item, i = value_of(number, rest), i + 1
                items.append(item)
            return items, i
        return mapping(i, indent)

    def mapping(i, indent):
        result = {}
        while i < len(lines) and lines[i][1] == indent and not lines[i][2].startswith('- '):
            number, _, text = lines[i]
            match = re.match(r'^([A-Za-z0-9_]+):(?: (.*))?$', text)
            if not match:
                raise Refused(f'line {number}: not a "key: value" line: {text}')
            key, rest = match.group(1), match.group(2)
            if key in result:
                raise Refused(f'line {number}: {key} given twice')
            i += 1
            if rest is None or rest == '':
                if i >= len(lines) or lines[i][1] < indent or (lines[i][1] == indent and not lines[i][2].startswith('- ')):
                    raise Refused(f'line {number}: {key} has no value')
                result[key], i = block(i, lines[i][1])
            else:
                result[key] = value_of(number, rest)
        if i < len(lines) and lines[i][1] > indent:
            raise Refused(f'line {lines[i][0]}: indented where nothing opens a block')
        return result, i

    if not lines:
        raise Refused('empty')
    document, end = block(0, lines[0][1])
    if end != len(lines) or not isinstance(document, dict):
        raise Refused(f'line {lines[min(end, len(lines) - 1)][0]}: not one mapping')
    return document


class Checker:
    def __init__(self, folder, nsi):
        self.folder = folder
        self.nsi = nsi
        self.errors = []
        self.sums = {}
        sums = os.path.join(folder, 'SHA256SUMS')
        if os.path.isfile(sums):
            for line in open(sums, encoding='utf-8'):
                match = re.match(r'^([0-9a-f]{64}) [ *](.+)$', line.rstrip('\n'))
                if match:
                    self.sums[match.group(2)] = match.group(1)

    def error(self, where, message):
        self.errors.append(f'{where}: {message}')

    def string(self, where, data, key, required=False, low=1, high=None, pattern=None, allowed=None):
        if key not in data:
            if required:
                self.error(where, f'{key} is required')
            return None
        value = data[key]
        if not isinstance(value, str):
            self.error(where, f'{key} is not a string')
            return None
        if len(value) < low or (high is not None and len(value) > high):
            self.error(where, f'{key} is {len(value)} characters, not {low} to {high}')
        if pattern is not None and not pattern.match(value):
            self.error(where, f'{key} "{value}" does not match {pattern.pattern}')
        if allowed is not None and value not in allowed:
            self.error(where, f'{key} "{value}" is not one of {", ".join(sorted(allowed))}')
        return value

    def array(self, where, data, key, high, required=False, low=0):
        if key not in data:
            if required:
                self.error(where, f'{key} is required')
            return []
        value = data[key]
        if not isinstance(value, list):
            self.error(where, f'{key} is not a list')
            return []
        if not low <= len(value) <= high:
            self.error(where, f'{key} has {len(value)} items, not {low} to {high}')
        return value

    def fields(self, where, data, known):
        for key in data:
            if key not in known:
                self.error(where, f'{key} is not a field of the schema')

    def common(self, where, data, kind):
        self.string(where, data, 'PackageIdentifier', True, 1, 128, IDENTIFIER)
        self.string(where, data, 'PackageVersion', True, 1, 128, VERSION)
        if data.get('ManifestType') != kind:
            self.error(where, f'ManifestType is {data.get("ManifestType")!r}, not {kind}')
        if data.get('ManifestVersion') != MANIFEST_VERSION:
            self.error(where, f'ManifestVersion is {data.get("ManifestVersion")!r}, not {MANIFEST_VERSION}')

    def locale(self, where, data, default):
        self.fields(where, data, LOCALE_FIELDS)
        self.string(where, data, 'PackageLocale', True, 1, 20, LOCALE)
        for key, low, high in (('Publisher', 2, 256), ('PackageName', 2, 256), ('License', 3, 512),
                               ('ShortDescription', 3, 256), ('Description', 3, 10000), ('Copyright', 3, 512),
                               ('Author', 2, 256), ('ReleaseNotes', 1, 10000), ('Moniker', 1, 40)):
            self.string(where, data, key, default and key in ('Publisher', 'PackageName', 'License', 'ShortDescription'),
                        low, high)
        for key in data:
            if key.endswith('Url'):
                self.string(where, data, key, False, 1, 2048, URL)
        tags = self.array(where, data, 'Tags', 16)
        if len(set(map(str, tags))) != len(tags):
            self.error(where, 'Tags are not unique')
        for tag in tags:
            if not isinstance(tag, str) or not 1 <= len(tag) <= 40:
                self.error(where, f'a tag is not 1 to 40 characters: {tag!r}')

    def uninstall_key(self):
        """The name of the uninstall key the installer writes under Uninstall\\."""
        if not self.nsi:
            return None
        defines = dict(re.findall(r'^!define (\w+) "(.*)"$', open(self.nsi, encoding='utf-8').read(), re.M))
        key = defines.get('UNINSTALL_KEY', '')
        key = re.sub(r'\$\{(\w+)\}', lambda m: defines.get(m.group(1), m.group(0)), key)
        if not key.startswith('Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\'):
            self.error(self.nsi, f'no uninstall key under ...\\Uninstall\\: {key!r}')
            return None
        return key.rsplit('\\', 1)[1]

    def file_named(self, where, url, digest):
        name = url.rsplit('/', 1)[-1]
        path = os.path.join(self.folder, name)
        if not name or not os.path.isfile(path):
            self.error(where, f'{url} names {name!r}, which is not in {self.folder}')
            return None
        actual = sha256(path)
        if digest is not None and digest.lower() != actual:
            self.error(where, f'the SHA-256 of {name} is {actual}, not {digest}')
        if name in self.sums and self.sums[name] != actual:
            self.error(where, f'SHA256SUMS gives {name} another SHA-256 than the file has')
        elif self.sums and name not in self.sums:
            self.error(where, f'SHA256SUMS does not list {name}')
        return path

    def installer(self, where, data):
        self.fields(where, data, ROOT_INSTALLER_FIELDS)
        root_type = self.string(where, data, 'InstallerType', allowed=INSTALLER_TYPES)
        self.string(where, data, 'MinimumOSVersion', pattern=OS_VERSION)
        self.string(where, data, 'ReleaseDate', pattern=DATE)
        product = self.uninstall_key()
        for n, item in enumerate(self.array(where, data, 'Installers', 1024, True, 1), 1):
            at = f'{where}: installer {n}'
            if not isinstance(item, dict):
                self.error(at, 'not a mapping')
                continue
            self.fields(at, item, INSTALLER_FIELDS)
            self.string(at, item, 'Architecture', True, allowed=ARCHITECTURES)
            url = self.string(at, item, 'InstallerUrl', True, 1, 2048, URL)
            digest = self.string(at, item, 'InstallerSha256', True, pattern=SHA256)
            kind = self.string(at, item, 'InstallerType', allowed=INSTALLER_TYPES) or root_type
            if kind is None:
                self.error(at, 'InstallerType is required, here or at the root')
            self.string(at, item, 'Scope', allowed={'user', 'machine'})
            self.string(at, item, 'UpgradeBehavior', allowed={'install', 'uninstallPrevious', 'deny'})
            self.string(at, item, 'ProductCode', False, 1, 255)
            self.string(at, item, 'MinimumOSVersion', pattern=OS_VERSION)
            self.string(at, item, 'ReleaseDate', pattern=DATE)
            modes = self.array(at, item, 'InstallModes', 3)
            if len(set(map(str, modes))) != len(modes) or not set(map(str, modes)) <= {'interactive', 'silent', 'silentWithProgress'}:
                self.error(at, f'InstallModes are not unique ones of interactive, silent, silentWithProgress: {modes}')
            switches = item.get('InstallerSwitches', {})
            if not isinstance(switches, dict):
                self.error(at, 'InstallerSwitches is not a mapping')
                switches = {}
            self.fields(f'{at}: InstallerSwitches', switches, SWITCHES)
            for key in switches:
                self.string(f'{at}: InstallerSwitches', switches, key, False, 1, 2048 if key == 'Custom' else 512)
            entries = self.array(at, item, 'AppsAndFeaturesEntries', 128)
            for entry in entries:
                if not isinstance(entry, dict):
                    self.error(at, 'an AppsAndFeaturesEntries item is not a mapping')
                    continue
                self.fields(f'{at}: AppsAndFeaturesEntries', entry,
                            {'DisplayName', 'Publisher', 'DisplayVersion', 'ProductCode', 'UpgradeCode', 'InstallerType'})
                for key, high in (('DisplayName', 256), ('Publisher', 256), ('DisplayVersion', 128), ('ProductCode', 255)):
                    self.string(f'{at}: AppsAndFeaturesEntries', entry, key, False, 1, high)
            path = self.file_named(at, url, digest) if url and digest else None
            nested = self.string(at, item, 'NestedInstallerType', allowed=NESTED_TYPES)
            files = self.array(at, item, 'NestedInstallerFiles', 1024)
            if kind == 'zip':
                if nested is None:
                    self.error(at, 'a zip needs NestedInstallerType')
                if not files:
                    self.error(at, 'a zip needs NestedInstallerFiles')
            for nested_file in files:
                if not isinstance(nested_file, dict):
                    self.error(at, 'a NestedInstallerFiles item is not a mapping')
                    continue
                self.fields(f'{at}: NestedInstallerFiles', nested_file, {'RelativeFilePath', 'PortableCommandAlias'})
                relative = self.string(f'{at}: NestedInstallerFiles', nested_file, 'RelativeFilePath', True, 1, 512)
                self.string(f'{at}: NestedInstallerFiles', nested_file, 'PortableCommandAlias', False, 1, 40)
                if relative and path and kind == 'zip':
                    member = relative.replace('\\', '/')
                    with zipfile.ZipFile(path) as archive:
                        if member not in archive.namelist():
                            self.error(at, f'{os.path.basename(path)} holds no {relative}')
            if kind == 'nullsoft' and product is not None:
                codes = [item.get('ProductCode')] + [e.get('ProductCode') for e in entries if isinstance(e, dict)]
                for code in codes:
                    if code != product:
                        self.error(at, f'ProductCode {code!r} is not the uninstall key the installer writes, {product!r}')

    def winget(self):
        top = os.path.join(self.folder, 'winget', 'manifests')
        found = []
        for parent, _, names in os.walk(top):
            found += [os.path.join(parent, n) for n in names]
        if not found:
            self.error(top, 'no manifest')
            return None
        parsed = {}
        for path in sorted(found):
            where = os.path.relpath(path, self.folder)
            try:
                parsed[path] = parse_yaml(open(path, encoding='utf-8').read())
            except (Refused, UnicodeDecodeError) as e:
                self.error(where, f'not readable: {e}')
        if len(parsed) != len(found):
            return None
        identities = {(d.get('PackageIdentifier'), d.get('PackageVersion')) for d in parsed.values()}
        if len(identities) != 1:
            self.error(top, f'the files name more than one package or version: {sorted(map(str, identities))}')
            return None
        identifier, version = identities.pop()
        if not isinstance(identifier, str) or not isinstance(version, str):
            self.error(top, 'no PackageIdentifier or PackageVersion')
            return None
        folder = os.path.join(top, identifier[0].lower(), *identifier.split('.'), version)
        kinds = {}
        for path, data in parsed.items():
            where = os.path.relpath(path, self.folder)
            kind = data.get('ManifestType')
            name = os.path.basename(path)
            expected = {'version': f'{identifier}.yaml', 'installer': f'{identifier}.installer.yaml',
                        'defaultLocale': f'{identifier}.locale.{data.get("PackageLocale")}.yaml',
                        'locale': f'{identifier}.locale.{data.get("PackageLocale")}.yaml'}.get(kind)
            if expected is None:
                self.error(where, f'ManifestType {kind!r} is none of version, installer, defaultLocale, locale')
                continue
            if os.path.dirname(path) != folder or name != expected:
                self.error(where, f'belongs in {os.path.relpath(os.path.join(folder, expected), self.folder)}')
            kinds.setdefault(kind, []).append(data)
            self.common(where, data, kind)
            if kind == 'version':
                self.fields(where, data, COMMON | {'DefaultLocale'})
                self.string(where, data, 'DefaultLocale', True, 1, 20, LOCALE)
            elif kind == 'installer':
                self.installer(where, data)
            else:
                self.locale(where, data, kind == 'defaultLocale')
        for kind in ('version', 'installer', 'defaultLocale'):
            if len(kinds.get(kind, [])) != 1:
                self.error(top, f'{len(kinds.get(kind, []))} {kind} manifests, not one')
        if kinds.get('version') and kinds.get('defaultLocale'):
            if kinds['version'][0].get('DefaultLocale') != kinds['defaultLocale'][0].get('PackageLocale'):
                self.error(top, 'the DefaultLocale is not the defaultLocale manifest\'s PackageLocale')
        return version

    def scoop(self, version):
        path = os.path.join(self.folder, 'quirsel.json')
        where = 'quirsel.json'
        try:
            data = json.load(open(path, encoding='utf-8'))
        except (OSError, ValueError) as e:
            self.error(where, f'not readable: {e}')
            return
        if not isinstance(data, dict):
            self.error(where, 'not an object')
            return
        for key in ('version', 'description', 'homepage', 'license', 'url', 'hash', 'bin'):
            if not isinstance(data.get(key), str) or not data[key]:
                self.error(where, f'{key} is required, a string')
        if version is not None and data.get('version') != version:
            self.error(where, f'version {data.get("version")!r} is not the winget manifests\' {version!r}')
        for key in ('homepage', 'url'):
            if isinstance(data.get(key), str) and not URL.match(data[key]):
                self.error(where, f'{key} is not an http(s) address')
        digest = data.get('hash')
        if isinstance(digest, str):
            digest = digest[len('sha256:'):] if digest.startswith('sha256:') else digest
            if not SHA256.match(digest):
                self.error(where, 'hash is not a SHA-256')
                digest = None
        path = self.file_named(where, data['url'], digest) if isinstance(data.get('url'), str) and digest else None
        if path:
            with zipfile.ZipFile(path) as archive:
                names = archive.namelist()
            folder = data.get('extract_dir', '')
            prefix = folder + '/' if folder else ''
            if folder and not any(n.startswith(prefix) for n in names):
                self.error(where, f'extract_dir {folder!r} is not a folder of the zip')
            targets = [data.get('bin')] if isinstance(data.get('bin'), str) else list(data.get('bin') or [])
            for shortcut in data.get('shortcuts', []):
                if not isinstance(shortcut, list) or len(shortcut) < 2 or not all(isinstance(s, str) for s in shortcut):
                    self.error(where, f'a shortcut is not [file, name]: {shortcut!r}')
                else:
                    targets.append(shortcut[0])
            for target in targets:
                if not isinstance(target, str) or prefix + target.replace('\\', '/') not in names:
                    self.error(where, f'{target!r} is not a file of the zip\'s {folder or "top"} folder')
        checkver = data.get('checkver')
        if not isinstance(checkver, dict) or not URL.match(str(checkver.get('url', ''))) \
                or not (checkver.get('jsonpath') or checkver.get('regex')):
            self.error(where, 'checkver needs a url and a jsonpath or regex')
        auto = data.get('autoupdate')
        if not isinstance(auto, dict) or not isinstance(auto.get('url'), str) or '$version' not in auto['url']:
            self.error(where, 'autoupdate needs a url with $version')
        else:
            if isinstance(data.get('url'), str) and isinstance(data.get('version'), str) \
                    and auto['url'].replace('$version', data['version']) != data['url']:
                self.error(where, 'autoupdate\'s url, given this version, is not the url')
            hashes = auto.get('hash')
            if not isinstance(hashes, dict) or not isinstance(hashes.get('url'), str) \
                    or not re.search(r'\$(baseurl|url)', hashes['url']):
                self.error(where, 'autoupdate needs a hash url built from $baseurl or $url')
            elif 'regex' in hashes and not ('$sha256' in hashes['regex'] and '$basename' in hashes['regex']):
                self.error(where, 'autoupdate\'s hash regex names no $sha256 and $basename')


def main(argv):
    args = argv[1:]
    nsi = None
    if len(args) == 3 and args[1] == '--nsi':
        nsi = args[2]
        args = args[:1]
    if len(args) != 1:
        sys.exit('usage: check-manifests.py DIR [--nsi QUIRSEL_NSI]')
    checker = Checker(args[0], nsi)
    version = checker.winget()
    checker.scoop(version)
    if checker.errors:
        for e in checker.errors:
            print(f'REFUSED: {e}')
        return 1
    print(f'winget manifests of {version}: the schema 1.10.0 rules hold, the files and hashes are those in {args[0]}')
    print(f'quirsel.json: the rules hold, the zip and its hash are those in {args[0]}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
