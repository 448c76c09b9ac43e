// SPDX-License-Identifier: MIT
// What scripts/web/site.sh assembles and refuses: the page's policy, names
// of other hosts, the fonts' characters, the manifest's icons, the worker's
// list, the site's size. Run by make web-test (node --test), on
// build-web/site/; no browser.
import { execFileSync, spawnSync } from 'node:child_process';
import { cp, mkdtemp, readdir, readFile, rm, writeFile, mkdir } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import assert from 'node:assert/strict';
import { compressedSize, filesOf, fixtureDir, repo, siteDir } from './lib.mjs';

const python = '/usr/bin/python3';
const sitePy = path.join(repo, 'scripts/web/site.py');
const policy = (await readFile(path.join(fixtureDir, 'index.html'), 'utf8'))
    .match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
const tag = (content) => `<meta http-equiv="Content-Security-Policy" content="${content}">`;

// site.py check on a folder holding these files.
async function check(files) {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'quirsel-check-'));
    try {
        for (const [name, text] of Object.entries(files)) {
            await mkdir(path.dirname(path.join(dir, name)), { recursive: true });
            await writeFile(path.join(dir, name), text);
        }
        const run = spawnSync(python, [sitePy, 'check', dir], { encoding: 'utf8' });
        return { ok: run.status === 0, message: run.stderr };
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
}

test('the page must carry the policy, exactly, before anything it loads', async () => {
    const page = (head) => `<!doctype html><html><head><meta charset="utf-8">${head}</head><body></body></html>`;
    const cases = [
        ['the policy', page(tag(policy)), true],
        ['the policy, then a script', page(tag(policy) + '<script type="module" src="app.js"></script>'), true],
        ['no policy', page('<script src="app.js"></script>'), false],
        ['a broader script-src', page(tag(policy.replace("'wasm-unsafe-eval'", "'wasm-unsafe-eval' 'unsafe-inline'"))), false],
        ['a policy without object-src', page(tag(policy.replace(" object-src 'none';", ''))), false],
        ['a stylesheet before the policy', page('<link rel="stylesheet" href="style.css">' + tag(policy)), false],
        ['the policy twice', page(tag(policy) + tag(policy)), false],
    ];
    for (const [what, html, ok] of cases) {
        const result = await check({ 'index.html': html });
        assert.equal(result.ok, ok, `${what}: ${result.message}`);
        if (!ok)
            assert.match(result.message, /policy/, what);
    }
});

test('no file names another host, but the licence texts', async () => {
    const index = `<!doctype html><html><head>${tag(policy)}</head></html>`;
    const cases = [
        ['plain files', { 'app.js': "import('./quirsel.js');\n" }, true],
        ['a fetch of another host', { 'app.js': "fetch('https://example.org/x');\n" }, false],
        ['a style sheet from another host', { 'style.css': '@import url(http://example.org/a.css);\n' }, false],
        ['a web socket', { 'app.js': "new WebSocket('wss://example.org');\n" }, false],
        ['the SVG namespace', { 'app.js': "document.createElementNS('http://www.w3.org/2000/svg', 'svg');\n" }, true],
        ['an address on the namespace\'s host', { 'app.js': "fetch('http://www.w3.org/2000/svg/x');\n" }, false],
        ['the fonts\' licence', { 'fonts/LICENSE.txt': 'see https://www.gnu.org/licenses/\n' }, true],
        ['another licence-like file', { 'fonts/README.txt': 'see https://www.gnu.org/licenses/\n' }, false],
    ];
    for (const [what, files, ok] of cases) {
        const result = await check({ 'index.html': index, ...files });
        assert.equal(result.ok, ok, `${what}: ${result.message}`);
    }
});

test('every module the page imports is preloaded with its script', async () => {
    const script = '<script type="module" src="app.js"></script>\n';
    const page = (links) => `<!doctype html><html><head>${tag(policy)}\n${script}${links}</head></html>`;
    const link = (m) => `<link rel="modulepreload" href="${m}">\n`;
    const modules = {
        'app.js': "import { a } from './a.js';\nimport {\n    b,\n} from './lib/b.js';\nimport('./late.js');\n",
        'a.js': "export const a = 1;\nexport { c } from './c.js';\n",
        'lib/b.js': "import '../a.js';\nexport const b = 2;\n",
        'c.js': 'export const c = 3;\n',
        'late.js': '',
    };
    const cases = [
        ['each static import, at any depth', link('a.js') + link('lib/b.js') + link('c.js'), true],
        ['one re-exported module missing', link('a.js') + link('lib/b.js'), false],
        ['none', '', false],
    ];
    for (const [what, links, ok] of cases) {
        const result = await check({ 'index.html': page(links), ...modules });
        assert.equal(result.ok, ok, `${what}: ${result.message}`);
        if (!ok)
            assert.match(result.message, /does not preload these modules of the page: .*c\.js/, what);
    }
    // site.py preload writes them after the script, in the order they are met.
    const dir = await mkdtemp(path.join(os.tmpdir(), 'quirsel-preload-'));
    try {
        await mkdir(path.join(dir, 'lib'));
        for (const [name, text] of Object.entries({ 'index.html': page(''), ...modules }))
            await writeFile(path.join(dir, name), text);
        execFileSync(python, [sitePy, 'preload', dir]);
        assert.equal(await readFile(path.join(dir, 'index.html'), 'utf8'), page(link('a.js') + link('lib/b.js') + link('c.js')));
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
    // The site's own page: every script of web/ but the entry is preloaded,
    // but for the calculators' modules and the symbols', which the menu's
    // first frame does not wait for (the page asks for them once it has
    // drawn); the worker
    // keeps each.
    const index = await readFile(path.join(siteDir, 'index.html'), 'utf8');
    const preloaded = [...index.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]);
    const own = (await readdir(path.join(repo, 'web'))).filter((f) => f.endsWith('.js') && f !== 'app.js');
    const later = ['calculator_window.js', 'frmdb.js', 'frmdbmicrovolt.js', 'frmdbw.js', 'frmerp.js', 'symbols.js',
        'warning_box.js'];
    assert.deepEqual(own.filter((f) => !preloaded.includes(f)).sort(), later);
    assert.ok(index.indexOf('src="app.js"') < index.indexOf('rel="modulepreload"'), 'the script is asked for first');
    const worker = await readFile(path.join(siteDir, 'sw.js'), 'utf8');
    assert.deepEqual(own.filter((f) => !worker.includes(`"./${f}"`)), []);
});

test('each face has every character of the windows, the title and the warnings', () => {
    const script = `
import json, sys
from fontTools.ttLib import TTFont
site = sys.argv[1]
text = set()
def walk(v):
    if isinstance(v, str): text.update(v)
    elif isinstance(v, dict): [walk(x) for x in v.values()]
    elif isinstance(v, list): [walk(x) for x in v]
walk(json.load(open(site + '/layouts.json', encoding='utf-8')))
text.update('0123456789.,+-E VALORI DA MESSAGGIO DI AVVISO ERRORE AVVVERTIMENTO dBmicroV max = 120')
missing = {}
for face in ('LiberationSans-Regular', 'LiberationSans-Bold', 'LiberationSerif-Regular'):
    cmap = TTFont(site + '/fonts/' + face + '.woff2').getBestCmap()
    missing[face] = ''.join(sorted(c for c in text if c.isprintable() and ord(c) not in cmap))
print(json.dumps(missing))`;
    const missing = JSON.parse(execFileSync(python, ['-c', script, siteDir], { encoding: 'utf8' }));
    assert.deepEqual(missing, { 'LiberationSans-Regular': '', 'LiberationSans-Bold': '', 'LiberationSerif-Regular': '' });
});

test('the manifest: its icons at their sizes, maskable ones, the palette\'s colours', async () => {
    const manifest = JSON.parse(await readFile(path.join(siteDir, 'manifest.webmanifest'), 'utf8'));
    const layouts = JSON.parse(await readFile(path.join(siteDir, 'layouts.json'), 'utf8'));
    assert.equal(manifest.name, 'Quirsel');
    assert.equal(manifest.start_url, '.');
    assert.equal(manifest.scope, '.');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.background_color, layouts.palette.face);
    assert.equal(manifest.theme_color, layouts.palette.highlight);
    const icons = [];
    for (const icon of manifest.icons) {
        const png = await readFile(path.join(siteDir, icon.src));
        assert.equal(png.subarray(1, 4).toString(), 'PNG', icon.src);
        assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
        icons.push(`${icon.purpose} ${icon.sizes}`);
    }
    assert.deepEqual(icons.sort(), ['any 192x192', 'any 512x512', 'maskable 192x192', 'maskable 512x512']);
    // The favicon: one icon file of three sizes (16, 32, 48).
    const ico = await readFile(path.join(siteDir, 'favicon.ico'));
    assert.deepEqual([ico.readUInt16LE(0), ico.readUInt16LE(2), ico.readUInt16LE(4)], [0, 1, 3]);
});

test('the worker keeps every file of the site, under a hash of them all', async () => {
    const worker = await readFile(path.join(siteDir, 'sw.js'), 'utf8');
    const listed = JSON.parse(worker.match(/const FILES = (\[[^\]]*\]);/)[1]);
    assert.deepEqual(listed, (await filesOf(siteDir)).filter((f) => f !== 'sw.js').map((f) => './' + f));
    // One byte more in one file: another version.
    const dir = await mkdtemp(path.join(os.tmpdir(), 'quirsel-worker-'));
    try {
        await cp(siteDir, dir, { recursive: true });
        const version = () => readFile(path.join(dir, 'sw.js'), 'utf8').then((t) => t.match(/const VERSION = '([0-9a-f]{16})'/)[1]);
        const run = () => execFileSync(python, [sitePy, 'worker', dir, path.join(repo, 'src/web/site/sw.js.in')]);
        run();
        const first = await version();
        assert.match(worker, new RegExp(`const VERSION = '${first}'`));
        await writeFile(path.join(dir, 'offline.js'), (await readFile(path.join(dir, 'offline.js'), 'utf8')) + '\n');
        run();
        assert.notEqual(await version(), first);
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
});

test('the tables the page draws its windows from are the module\'s own', async () => {
    const { loadQuirsel } = await import(pathToFileURL(path.join(siteDir, 'quirsel.js')));
    const core = await loadQuirsel();
    const tables = core.LayoutsJson();
    assert.deepEqual(JSON.parse(await readFile(path.join(siteDir, 'layouts.json'), 'utf8')), tables);
    // The menu's first frame: the same tables with the menu's window alone,
    // in the page's data block, which no text of theirs can end early.
    const index = await readFile(path.join(siteDir, 'index.html'), 'utf8');
    const blocks = [...index.matchAll(/<script type="application\/json" id="menu-tables">(.*?)<\/script>/gs)];
    assert.equal(blocks.length, 1);
    assert.doesNotMatch(blocks[0][1], /</);
    const menu = JSON.parse(blocks[0][1]);
    assert.deepEqual(menu.windows.map((w) => w.className), ['Form1']);
    assert.deepEqual(menu, { ...tables, windows: tables.windows.filter((w) => w.className === 'Form1') });
});

test('the menu\'s tables go into the page before its script, whatever their captions hold', async () => {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'quirsel-menu-'));
    try {
        const caption = 'a </script><!-- b';
        const tables = {
            twipsPerPixel: 15,
            windows: [
                { className: 'Form1', controls: [{ name: 'Command1', caption, opens: 'frmdB' }] },
                { className: 'frmdB', controls: [{ name: 'lblout1', caption: 'c' }] },
            ],
        };
        await writeFile(path.join(dir, 'layouts.json'), JSON.stringify(tables));
        const script = '<script type="module" src="app.js"></script>\n';
        await writeFile(path.join(dir, 'index.html'), `<!doctype html><html><head>\n${script}</head></html>\n`);
        execFileSync(python, [sitePy, 'menu', path.join(dir, 'layouts.json'), path.join(dir, 'index.html')]);
        const index = await readFile(path.join(dir, 'index.html'), 'utf8');
        const block = index.match(/<script type="application\/json" id="menu-tables">(.*?)<\/script>\n/s);
        assert.ok(block, index);
        assert.ok(index.indexOf(block[0]) < index.indexOf(script), 'before the script');
        assert.deepEqual(JSON.parse(block[1]), { ...tables, windows: [tables.windows[0]] });
        // A second time would leave two blocks.
        const again = spawnSync(python, [sitePy, 'menu', path.join(dir, 'layouts.json'), path.join(dir, 'index.html')],
            { encoding: 'utf8' });
        assert.notEqual(again.status, 0);
        assert.match(again.stderr, /carries the menu's tables already/);
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
});

test('the whole site is at most 250 kB compressed, fonts included', async () => {
    const size = await compressedSize(siteDir);
    console.log(`# site: ${size.raw} bytes, ${size.gzip} with gzip -9, ${size.brotli} with brotli, file by file`);
    assert.ok(size.gzip <= 250_000, `${size.gzip} bytes with gzip -9`);
});
