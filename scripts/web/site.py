#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The text work of scripts/web/site.sh, with Debian's python3 alone:
#
#   site.py chars LAYOUTS_JSON MODULE_WASM OUT   the characters the fonts keep
#   site.py menu LAYOUTS_JSON INDEX              the tables with the menu's window alone, in index.html
#   site.py manifest LAYOUTS_JSON OUT            the web app manifest
#   site.py roles LAYOUTS_JSON                   the palettes' roles as CSS custom properties
#   site.py preload SITE                         index.html's modulepreload of the page's modules
#   site.py worker SITE TEMPLATE                 SITE/sw.js, its list and version
#   site.py check SITE                           the policy, the hosts, the size, the preloads
import gzip
import hashlib
import html.parser
import json
import os
import re
import sys

# The Content-Security-Policy the page carries in a <meta http-equiv>.
POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
          "img-src 'self'; font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; "
          "object-src 'none'; base-uri 'none'; form-action 'none'")
# Licence texts may name their authors' hosts.
LICENCES = {'fonts/LICENSE.txt', 'fonts/GPL-2.txt'}

# Decimal and grouping symbols of common locales, as Intl.NumberFormat
# writes them: point, comma, apostrophe and right single quotation mark
# (de-CH), no-break and narrow no-break space (fr, ru, ...), the minus sign.
LOCALE_SYMBOLS = ".,'\u2019\u00a0\u202f\u2212-+"


def fail(message):
    print('site: ' + message, file=sys.stderr)
    sys.exit(1)


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_of(item)


def wasm_data(path):
    """The bytes of the module's data segments (section 11)."""
    data = open(path, 'rb').read()
    if data[:4] != b'\0asm':
        fail(path + ' is no WebAssembly module')

    def leb(at):
        value = shift = 0
        while True:
            byte = data[at]
            at += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value, at

    at, segments = 8, []
    while at < len(data):
        section, at = data[at], at + 1
        size, at = leb(at)
        if section == 11:
            segments.append(data[at:at + size])
        at += size
    return b''.join(segments)


def chars(layouts, wasm, out):
    # Every text of the tables: captions, tool tips, titles, the menu's title,
    # accessible names (names, kinds and colours add only ASCII).
    text = set()
    for s in strings_of(json.load(open(layouts, encoding='utf-8'))):
        text.update(s)
    # The warnings and every other text the core writes are its string
    # constants, in the module's data as text ending in a NUL. Texts there
    # are Italian: valid UTF-8 of ASCII and of Latin-1's letters and signs or
    # the general punctuation (U+2000-U+20FF), with a word of three letters
    # at least; other runs are numbers of the tables that happen to decode.
    found = []
    italian = re.compile(r'[\x20-\x7e\u00a0-\u00ff\u2000-\u20ff]*[A-Za-z]{3}[\x20-\x7e\u00a0-\u00ff\u2000-\u20ff]*')
    for run in re.findall(rb'[^\x00-\x1f\x7f]{3,}(?=\x00)', wasm_data(wasm)):
        try:
            s = run.decode('utf-8')
        except UnicodeDecodeError:
            continue
        if italian.fullmatch(s):
            found.append(s)
    if not any('MESSAGGIO DI AVVISO' in s for s in found):
        fail('no warning title found in ' + wasm)
    for s in found:
        text.update(s)
    # Whatever an entry accepts is typed in ASCII, and the results' symbols.
    text.update(chr(c) for c in range(0x20, 0x7F))
    text.update(LOCALE_SYMBOLS)
    text = sorted(c for c in text if c.isprintable() or c in '\u00a0\u202f')
    with open(out, 'w', encoding='utf-8') as f:
        f.write(''.join(text) + '\n')
    extra = ''.join(c for c in text if ord(c) > 0x7E)
    print(f'site: {len(text)} characters for the fonts, beyond ASCII: {extra!r}')


def menu(layouts, index):
    # What the page's first frame needs: the tables as they are, with the
    # menu's window alone (the window whose buttons open the others),
    # written into index.html as a JSON data block before the page's script,
    # so that the menu is built without asking the host for another file.
    # A data block is never run, so the policy's script-src does not apply.
    tables = json.load(open(layouts, encoding='utf-8'))
    menus = [w for w in tables['windows'] if any(c.get('opens') for c in w['controls'])]
    if len(menus) != 1:
        fail(f'{layouts}: {len(menus)} windows open others, where the menu is one')
    tables['windows'] = menus
    # No '<' in the block: "</script>" or "<!--" in a caption would end it.
    data = json.dumps(tables, ensure_ascii=False, separators=(',', ':')).replace('<', '\\u003c')
    text = open(index, encoding='utf-8').read()
    entry = ENTRY.search(text)
    if not entry:
        fail('index.html has no <script type="module" src="..."></script>')
    if MENU_TABLES in text:
        fail('index.html carries the menu\'s tables already')
    block = f'<script type="application/json" id="{MENU_TABLES}">{data}</script>\n'
    with open(index, 'w', encoding='utf-8') as f:
        f.write(text[:entry.start()] + block + text[entry.start():])


def manifest(layouts, out):
    palette = json.load(open(layouts, encoding='utf-8'))['palette']
    icons = []
    for purpose in ('any', 'maskable'):
        for size in (192, 512):
            name = f'icons/quirsel-{size}.png' if purpose == 'any' else f'icons/quirsel-maskable-{size}.png'
            icons.append({'src': name, 'sizes': f'{size}x{size}', 'type': 'image/png', 'purpose': purpose})
    document = {
        'name': 'Quirsel',
        'short_name': 'Quirsel',
        'description': 'Calcolatrice per tecnici radio e TV: decibel, livelli di potenza, dBµV, ERP',
        'lang': 'it',
        'dir': 'ltr',
        'start_url': '.',
        'scope': '.',
        'display': 'standalone',
        # The windows' face, and the title bar of the classic palette.
        'background_color': palette['face'],
        'theme_color': palette['highlight'],
        'icons': icons,
    }
    with open(out, 'w', encoding='utf-8') as f:
        json.dump(document, f, ensure_ascii=False, indent=2)
        f.write('\n')


# A static import or re-export of a module: import x from './a.js', import
# { a, b } from "./b.js", import './c.js', export { d } from './d.js'. A
# dynamic import() is not one: the page asks for those later, on purpose.
STATIC_IMPORT = re.compile(r'^[ \t]*(?:import|export)[ \t]+(?:[\w*{}$\s,]+?[ \t]+from[ \t]*)?[\'"]([^\'"]+)[\'"]', re.M)
ENTRY = re.compile(r'<script type="module" src="([^"]+)"></script>\n')
# The id of the menu's tables in index.html, which app.js reads.
MENU_TABLES = 'menu-tables'


def page_modules(site):
    """The page's entry module (index.html's module script) and every module
    it imports statically, at any depth, in the order they are first met."""
    text = open(os.path.join(site, 'index.html'), encoding='utf-8').read()
    entry = ENTRY.search(text)
    if not entry:
        fail('index.html has no <script type="module" src="..."></script>')
    found, queue = [entry.group(1)], [entry.group(1)]
    while queue:
        module = queue.pop(0)
        path = os.path.join(site, module)
        if not os.path.isfile(path):
            fail(f'{module}, a module of the page, is not in the site')
        for target in STATIC_IMPORT.findall(open(path, encoding='utf-8').read()):
            name = os.path.normpath(os.path.join(os.path.dirname(module), target)).replace(os.sep, '/')
            if not target.startswith(('./', '../')) or name.startswith('../'):
                fail(f'{module} imports {target}: the page imports only files of the site, by a relative path')
            if name not in found:
                found.append(name)
                queue.append(name)
    return text, entry, found


def preload(site):
    # Each module the entry imports, at any depth, is asked for with the
    # entry rather than once the module that imports it has come: one round
    # trip for them all.
    text, entry, modules = page_modules(site)
    links = ''.join(f'<link rel="modulepreload" href="{m}">\n' for m in modules[1:])
    with open(os.path.join(site, 'index.html'), 'w', encoding='utf-8') as f:
        f.write(text[:entry.end()] + links + text[entry.end():])
    print(f'site: {len(modules) - 1} modules preloaded with {modules[0]}')


def roles(layouts):
    # The page's style sheet draws its own parts (the page's background, the
    # dialogs, the title bars, bevels, focus) in the palette's roles, as
    # --palette-<role>: the classic palette's, and the high-contrast look's
    # where the browser asks for more contrast (forced colours override
    # both). Printed for the top of style.css.
    tables = json.load(open(layouts, encoding='utf-8'))

    def block(palette, indent):
        lines = [f'{indent}    --palette-{name}: {colour};' for name, colour in palette.items()]
        return f'{indent}:root {{\n' + '\n'.join(lines) + f'\n{indent}}}\n'
    css = block(tables['palette'], '')
    if 'highContrast' in tables:
        css += '@media (prefers-contrast: more) {\n' + block(tables['highContrast']['palette'], '    ') + '}\n'
    sys.stdout.write(css)


def site_files(site):
    files = []
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for name in names:
            files.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, '/'))
    return sorted(files)


def worker(site, template):
    # Every file but the worker itself; the folder's own address is index.html.
    files = [f for f in site_files(site) if f != 'sw.js']
    digest = hashlib.sha256()
    for name in files:
        content = open(os.path.join(site, name), 'rb').read()
        digest.update(f'{name}\0{len(content)}\0'.encode())
        digest.update(content)
    version = digest.hexdigest()[:16]
    text = open(template, encoding='utf-8').read()
    text = text.replace('@VERSION@', version).replace('@FILES@', json.dumps(['./' + f for f in files], indent=4))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)
    print(f'site: version {version}, {len(files)} files for the service worker')


class Head(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.policies = []   # (content, what came before it)
        self.before = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == 'meta' and (attrs.get('http-equiv') or '').lower() == 'content-security-policy':
            self.policies.append((attrs.get('content'), list(self.before)))
        elif tag in ('script', 'link', 'style', 'img', 'base', 'iframe', 'object'):
            self.before.append(tag)


def policy(index):
    head = Head()
    head.feed(open(index, encoding='utf-8').read())
    tag = f'<meta http-equiv="Content-Security-Policy" content="{POLICY}">'
    if len(head.policies) != 1 or head.policies[0][0] != POLICY:
        fail('index.html must carry exactly this policy, once:\n  ' + tag)
    if head.policies[0][1]:
        fail('the policy must come before any ' + head.policies[0][1][0] + ' in index.html')


# Names of XML vocabularies, which the page passes to createElementNS: a name,
# never an address anything is fetched from.
NAMESPACES = {b'http://www.w3.org/2000/svg'}


def check(site):
    index = os.path.join(site, 'index.html')
    if os.path.isfile(index):
        policy(index)
    if os.path.isfile(index) and ENTRY.search(open(index, encoding='utf-8').read()):
        text, _, modules = page_modules(site)
        preloaded = set(re.findall(r'<link rel="modulepreload" href="([^"]+)">', text))
        missing = [m for m in modules[1:] if m not in preloaded]
        if missing:
            fail('index.html does not preload these modules of the page: ' + ', '.join(missing))
    if not os.path.isfile(index):
        print('site: no index.html yet (the page belongs in web/): no policy to check')
    # No file of the site names another host, but the licence texts.
    for name in site_files(site):
        if name in LICENCES:
            continue
        content = open(os.path.join(site, name), 'rb').read()
        urls = sorted(set(re.findall(rb'(?i)(?:https?|wss?|ftp)://[^\s"\'<>)]*', content)) - NAMESPACES)
        if urls:
            fail(f'{name} names another host: ' + ', '.join(u.decode('latin-1') for u in urls))
    total = raw = 0
    for name in site_files(site):
        content = open(os.path.join(site, name), 'rb').read()
        raw += len(content)
        total += len(gzip.compress(content, compresslevel=9, mtime=0))
    # make web-test and make web-bench hold it to at most 250 kB.
    print(f'site: {len(site_files(site))} files, {raw} bytes, {total} bytes with gzip -9')


if __name__ == '__main__':
    commands = {'chars': (chars, 3), 'menu': (menu, 2), 'manifest': (manifest, 2), 'roles': (roles, 1),
                'preload': (preload, 1),
                'worker': (worker, 2), 'check': (check, 1)}
    if len(sys.argv) < 2 or sys.argv[1] not in commands or len(sys.argv) != 2 + commands[sys.argv[1]][1]:
        print(__doc__ or 'usage: site.py chars|menu|manifest|roles|preload|worker|check ...', file=sys.stderr)
        sys.exit(2)
    commands[sys.argv[1]][0](*sys.argv[2:])
