#!/usr/bin/env python3
"""Writes the winget and Scoop manifests of a release folder:

   manifests.py DIR VERSION DOWNLOAD_URL EPOCH

DIR holds quirsel-<VERSION>-win64.zip and quirsel-<VERSION>-win64-setup.exe;
DOWNLOAD_URL is the address they are published at (it names the version, so
that the next release's address follows from it), EPOCH the release's commit
time. Writes, in DIR:

   winget/manifests/q/Quirsel/Quirsel/<VERSION>/
       Quirsel.Quirsel.yaml                  version manifest
       Quirsel.Quirsel.installer.yaml        the installer and the zip
       Quirsel.Quirsel.locale.en-US.yaml     default locale
       Quirsel.Quirsel.locale.it-IT.yaml     Italian
   quirsel.json                              Scoop

with the SHA-256 of the two files as they are in DIR (signed, when the
release signs). scripts/release/check-manifests.py checks what this writes.
The same files give the same manifests, byte for byte."""
import datetime
import hashlib
import json
import os
import re
import sys

IDENTIFIER = 'Quirsel.Quirsel'
MANIFEST_VERSION = '1.10.0'
PUBLISHER = 'Quirsel developers'
# The installer's uninstall key, HKCU\...\Uninstall\Quirsel
# (packaging/windows/quirsel.nsi.in): what winget matches an installed copy by.
PRODUCT_CODE = 'Quirsel'
ZIP_FOLDER = 'Quirsel'

TEXTS = {
    'en-US': {
        'ShortDescription': 'Calculator for radio and television technicians',
        'Description': ('A small bench and field calculator for radio and TV technicians: voltage and power '
                        'ratios from decibels and back, power levels between dBW, dBm and watts, microvolts '
                        'and dBµV, and the effective radiated power of a station. Its windows speak Italian.'),
        'Tags': ['calculator', 'decibel', 'radio', 'television', 'erp'],
    },
    'it-IT': {
        'ShortDescription': 'Calcolatrice per tecnici radio e televisione',
        'Description': ('Una piccola calcolatrice da banco e da campo per i tecnici radio e TV: rapporti di '
                        'tensione e di potenza dai decibel e viceversa, livelli di potenza tra dBW, dBm e watt, '
                        'microvolt e dBµV, e la potenza effettiva irradiata di una stazione.'),
        'Tags': ['calcolatrice', 'decibel', 'radio', 'televisione', 'erp'],
    },
}


def sha256(path):
    digest = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            digest.update(block)
    return digest.hexdigest()


PLAIN = re.compile(r'^[A-Za-z/][A-Za-z0-9 ._/\\()+,-]*$')


def scalar(value):
    """A YAML scalar: plain where nothing in it means more to YAML, else quoted."""
    text = str(value)
    if PLAIN.match(text) and not text.endswith(' ') and text.lower() not in ('yes', 'no', 'true', 'false', 'null', 'on', 'off'):
        return text
    return "'" + text.replace("'", "''") + "'"


def yaml(fields, indent=0):
    """The block YAML of mappings, lists and strings, in the order given."""
    lines = []
    pad = ' ' * indent
    for key, value in fields:
        if isinstance(value, list):
            lines.append(f'{pad}{key}:')
            for item in value:
                if isinstance(item, list):
                    inner = yaml(item, indent + 4).splitlines()
                    lines.append(f'{pad}  - {inner[0].lstrip()}')
                    lines.extend(inner[1:])
                else:
                    lines.append(f'{pad}  - {scalar(item)}')
        elif isinstance(value, tuple):
            lines.append(f'{pad}{key}:')
            lines.append(yaml(list(value), indent + 2).rstrip('\n'))
        else:
            lines.append(f'{pad}{key}: {scalar(value)}')
    return '\n'.join(lines) + '\n'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def main(argv):
    if len(argv) != 5:
        sys.exit('usage: manifests.py DIR VERSION DOWNLOAD_URL EPOCH')
    folder, version, url, epoch = argv[1:]
    if not re.match(r'^https?://[^\s/]+/\S*$', url):
        sys.exit(f'manifests.py: not an http(s) address: {url}')
    if version not in url:
        sys.exit(f'manifests.py: the download address {url} does not name the version {version}')
    url = url if url.endswith('/') else url + '/'
    origin = re.match(r'^(https?://[^/]+)/', url).group(1) + '/'
    zip_name = f'quirsel-{version}-win64.zip'
    setup_name = f'quirsel-{version}-win64-setup.exe'
    for name in (zip_name, setup_name):
        if not os.path.isfile(os.path.join(folder, name)):
            sys.exit(f'manifests.py: no {name} in {folder}')
    zip_sha = sha256(os.path.join(folder, zip_name))
    setup_sha = sha256(os.path.join(folder, setup_name))
    day = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc).strftime('%Y-%m-%d')

    head = [('PackageIdentifier', IDENTIFIER), ('PackageVersion', version)]
    tail = lambda kind: [('ManifestType', kind), ('ManifestVersion', MANIFEST_VERSION)]
    schema = lambda kind: f'# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json\n\n'
    where = os.path.join(folder, 'winget', 'manifests', IDENTIFIER[0].lower(), *IDENTIFIER.split('.'), version)

    write(os.path.join(where, f'{IDENTIFIER}.yaml'),
          schema('version') + yaml(head + [('DefaultLocale', 'en-US')] + tail('version')))

    installers = [
        [('Architecture', 'x64'),
         ('InstallerType', 'nullsoft'),
         ('Scope', 'user'),
         ('InstallerUrl', url + setup_name),
         ('InstallerSha256', setup_sha.upper()),
         ('InstallModes', ['interactive', 'silent', 'silentWithProgress']),
         ('InstallerSwitches', (('Silent', '/S'), ('SilentWithProgress', '/S'))),
         # The setup runs the installed copy's uninstaller itself first.
         ('UpgradeBehavior', 'install'),
         ('ProductCode', PRODUCT_CODE),
         ('AppsAndFeaturesEntries', [[('DisplayName', 'Quirsel'), ('Publisher', PUBLISHER),
                                      ('DisplayVersion', version), ('ProductCode', PRODUCT_CODE)]])],
        [('Architecture', 'x64'),
         ('InstallerType', 'zip'),
         ('NestedInstallerType', 'portable'),
         ('NestedInstallerFiles', [[('RelativeFilePath', ZIP_FOLDER + '\\quirsel.exe'),
                                    ('PortableCommandAlias', 'quirsel')]]),
         ('InstallerUrl', url + zip_name),
         ('InstallerSha256', zip_sha.upper())],
    ]
    write(os.path.join(where, f'{IDENTIFIER}.installer.yaml'),
          schema('installer') + yaml(head + [('MinimumOSVersion', '10.0.0.0'), ('ReleaseDate', day),
                                             ('Installers', installers)] + tail('installer')))

    for locale, texts in TEXTS.items():
        fields = head + [('PackageLocale', locale)]
        if locale == 'en-US':
            fields += [('Publisher', PUBLISHER), ('PackageName', 'Quirsel'), ('PackageUrl', origin),
                       ('License', 'MIT'), ('Copyright', 'Copyright (c) 2026 The Quirsel developers')]
        fields += [('ShortDescription', texts['ShortDescription']), ('Description', texts['Description']),
                   ('Tags', texts['Tags']), ('ReleaseNotesUrl', url + 'RELEASE-NOTES.txt')]
        kind = 'defaultLocale' if locale == 'en-US' else 'locale'
        write(os.path.join(where, f'{IDENTIFIER}.locale.{locale}.yaml'), schema(kind.lower()) + yaml(fields + tail(kind)))

    template = url.replace(version, '$version')
    scoop = {
        'version': version,
        'description': TEXTS['en-US']['ShortDescription'],
        'homepage': origin,
        'license': 'MIT',
        'url': url + zip_name,
        'hash': zip_sha,
        'extract_dir': ZIP_FOLDER,
        'bin': 'quirsel.exe',
        'shortcuts': [['quirsel.exe', 'Quirsel']],
        # The newest release's own manifest, published at one address.
        'checkver': {'url': origin + 'scoop/quirsel.json', 'jsonpath': '$.version'},
        'autoupdate': {
            'url': template + 'quirsel-$version-win64.zip',
            'hash': {'url': '$baseurl/SHA256SUMS', 'regex': '$sha256\\s+$basename'},
        },
    }
    write(os.path.join(folder, 'quirsel.json'), json.dumps(scoop, indent=4, ensure_ascii=False) + '\n')


if __name__ == '__main__':
    main(sys.argv)
