// SPDX-License-Identifier: MIT
// make web-bench: the site against bare pages with the same elements, in the
// same run of the same headless Chromium, alternating the two; one table of
// the median (min-max) of each side, their ratio and the target.
//
//   node bench/web/bench.mjs [--fixture] [--loads N] [--runs N]
//
// Without build-web/site/index.html the page's rows are skipped; --fixture
// runs them on the stand-in page of tests/web/fixture/ instead (the module,
// fonts and title of the site, the menu's buttons, frmdBW's entry), which
// checks the runner itself.
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { compressedSize, copySite, hasPage, launch, serve, siteDir } from '../../tests/web/lib.mjs';

// The page's hooks: what the rows wait for, by element id.
//  - the menu's first complete frame: the first animation frame in which
//    its four buttons are in the page, the title is drawn on its canvas
//    (MENU_TITLE, or else the page's first canvas, has a pixel that is not
//    transparent) and every font face the page asked for has loaded;
//  - a keystroke: the menu button that opens frmdBW (from layouts.json),
//    a key in frmdBW's entry, until the first result is written.
const MENU_BUTTONS = ['Command1', 'Command2', 'Command3', 'Command4'];
const MENU_TITLE = 'Form1-title';
const KEY_WINDOW = 'frmdBW';
const KEY_ENTRY = 'txtinput';
const KEY_RESULT = 'lblout1';
const SIZE_LIMIT = 250_000;
const POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
    "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'";

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? Number(args[at + 1]) : fallback;
};
const fixture = args.includes('--fixture');
const loads = option('--loads', 15);
const runs = option('--runs', 21);
const keysPerRun = 40;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Frame probe, in the page before its own scripts.
function probe(buttons, titleId) {
    const drawn = () => {
        const canvas = document.getElementById(titleId) || document.querySelector('canvas');
        if (!canvas || !canvas.width || !canvas.height)
            return false;
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        for (let i = 3; i < data.length; i += 4) {
            if (data[i])
                return true;
        }
        return false;
    };
    window.__menuFrame = new Promise((resolve) => {
        const check = () => {
            if (buttons.every((id) => document.getElementById(id)) && document.fonts.status === 'loaded' && drawn())
                resolve(performance.now());
            else
                requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
    });
}

// Bare pages with the same elements: the menu's controls at their places
// with their captions and the title's text drawn once on a canvas of the
// menu's size, in the browser's default faces; and an entry whose handler
// writes four numbers into four labels.
async function barePages(layouts) {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'quirsel-bare-'));
    const menu = layouts.windows.find((w) => w.className === 'Form1');
    const px = (t) => `${t / layouts.twipsPerPixel}px`;
    const esc = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    const head = (script) => `<!doctype html>\n<html lang="it"><head><meta charset="utf-8">\n` +
        `<meta http-equiv="Content-Security-Policy" content="${POLICY}">\n<title>bare</title>\n` +
        `<link rel="stylesheet" href="bare.css">\n<script type="module" src="${script}"></script></head>\n`;
    const controls = menu.controls.filter((c) => c.kind !== 'rectangle' && c.kind !== 'line').map((c) => {
        const tag = c.kind === 'label' ? 'div' : 'button';
        return `<${tag} id="${c.name}" style="left:${px(c.left)};top:${px(c.top)};width:${px(c.width)};height:${px(c.height)}">${esc(c.caption)}</${tag}>`;
    });
    await writeFile(path.join(dir, 'bare.css'), 'body{margin:0}#Form1,#keys{position:relative;width:' + px(menu.clientWidth) +
        ';height:' + px(menu.clientHeight) + '}#Form1>*,#keys>*{position:absolute;margin:0}canvas{left:0;top:0}\n');
    await writeFile(path.join(dir, 'index.html'), head('menu.js') +
        `<body><div id="Form1"><canvas width="${menu.clientWidth / layouts.twipsPerPixel}" height="${menu.clientHeight / layouts.twipsPerPixel}"></canvas>\n` +
        controls.join('\n') + '\n</div></body></html>\n');
    const t = layouts.menuTitle;
    await writeFile(path.join(dir, 'menu.js'), `const c = document.querySelector('canvas').getContext('2d');\n` +
        `c.font = '${t.font.points * 96 / 72}px serif';\nc.textBaseline = 'top';\nc.fillStyle = '${t.color}';\n` +
        `c.fillText(${JSON.stringify(t.text)}, ${t.left / layouts.twipsPerPixel}, ${t.top / layouts.twipsPerPixel});\n`);
    await writeFile(path.join(dir, 'keys.html'), head('keys.js') +
        `<body><div id="keys"><input id="${KEY_ENTRY}" style="left:0;top:0">` +
        ['lblout1', 'lblout2', 'lbl50', 'lbl75'].map((n, i) => `<div id="${n}" style="left:0;top:${30 + 20 * i}px"></div>`).join('') +
        '</div></body></html>\n');
    await writeFile(path.join(dir, 'keys.js'), `const e = document.getElementById('${KEY_ENTRY}');
const out = ['lblout1', 'lblout2', 'lbl50', 'lbl75'].map((n) => document.getElementById(n));
e.addEventListener('input', () => {
    const dbw = Number(e.value), watts = 10 ** (dbw / 10);
    const values = [dbw + 30, watts, Math.sqrt(watts * 50), Math.sqrt(watts * 75)];
    values.forEach((v, i) => { out[i].textContent = v.toFixed(3); });
});
`);
    return dir;
}

// One load in a fresh context (a first visit): ms to the menu's complete frame.
async function loadTime(browser, url) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.evaluateOnNewDocument(probe, MENU_BUTTONS, MENU_TITLE);
        await page.goto(url, { waitUntil: 'domcontentloaded' });
        return await page.evaluate(() => window.__menuFrame);
    } finally {
        await context.close();
    }
}

// A page with the entry focused and a keystroke timer: from the key's
// keydown (the first listener) to the first change of the result.
async function keyPage(browser, url, open) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    if (open) {
        await page.waitForSelector('#' + open.button, { timeout: 10000 });
        await page.click('#' + open.button);
        await page.waitForSelector(`#${open.window} #${KEY_ENTRY}`, { timeout: 10000 });
    }
    await page.click('#' + KEY_ENTRY);
    await page.keyboard.type('3');
    await page.evaluate((result) => {
        window.__keys = [];
        let start = 0;
        addEventListener('keydown', () => { start = performance.now(); }, true);
        new MutationObserver(() => {
            if (start) {
                window.__keys.push(performance.now() - start);
                start = 0;
            }
        }).observe(document.getElementById(result), { childList: true, characterData: true, subtree: true });
    }, KEY_RESULT);
    return { page, context };
}

// A run: keysPerRun keys, "0" and Backspace in turn (3 and 30 dBW), each
// waited for; the mean time of a key in µs.
async function keyRun(page) {
    const before = await page.evaluate(() => window.__keys.length);
    for (let i = 0; i < keysPerRun; ++i) {
        await page.keyboard.press(i % 2 ? 'Backspace' : '0');
        await page.waitForFunction((n) => window.__keys.length >= n, { polling: 'mutation', timeout: 5000 }, before + i + 1);
    }
    const times = await page.evaluate((from) => window.__keys.slice(from), before);
    return 1000 * times.reduce((a, b) => a + b, 0) / times.length;
}

function row(measure, mine, base, target, unit) {
    const fmt = (v) => unit === 'ms' ? `${v.toFixed(1)} ms` : unit === 'µs' ? `${v.toFixed(0)} µs` : `${(v / 1000).toFixed(1)} kB`;
    const cell = (values) => values.length > 1 ? `${fmt(median(values))} (${fmt(Math.min(...values)).split(' ')[0]}-${fmt(Math.max(...values)).split(' ')[0]})` : fmt(values[0]);
    if (!base)
        return [measure, cell(mine), '-', '-', `<= ${fmt(target)}`, median(mine) <= target ? 'yes' : 'NO'];
    const ratio = median(mine) / median(base);
    return [measure, cell(mine), cell(base), ratio.toFixed(2), `<= ${target.toFixed(2)}`, ratio <= target ? 'yes' : 'NO'];
}

function print(rows) {
    const head = ['measure', 'Quirsel median (min-max)', 'baseline median (min-max)', 'ratio', 'target', 'met'];
    const all = [head, ...rows];
    const widths = head.map((_, i) => Math.max(...all.map((r) => [...r[i]].length)));
    const line = (r) => '| ' + r.map((c, i) => c + ' '.repeat(widths[i] - [...c].length)).join(' | ') + ' |';
    console.log(line(head));
    console.log('|' + widths.map((w) => '-'.repeat(w + 2)).join('|') + '|');
    for (const r of rows)
        console.log(line(r));
}

const rows = [];
const size = await compressedSize(siteDir);
rows.push(row('site, gzip -9 file by file, fonts included', [size.gzip], null, SIZE_LIMIT, 'kB'));
rows.push(row('site, brotli file by file, fonts included', [size.brotli], null, SIZE_LIMIT, 'kB'));

const page = hasPage();
if (!page && !fixture) {
    console.log(`${siteDir} has no index.html: the page's rows are skipped (--fixture runs them on the stand-in page)`);
} else {
    if (!page)
        console.log('the page rows on the stand-in page of tests/web/fixture/');
    const site = await copySite();
    const layouts = JSON.parse(await readFile(path.join(site, 'layouts.json'), 'utf8'));
    const bare = await barePages(layouts);
    const server = await serve({ '/': site, '/bare/': bare });
    const browser = await launch();
    console.log(`Chromium ${(await browser.version()).replace(/^[^/]*\//, '')}, ${loads} loads and ${runs} runs of ${keysPerRun} keys each side, alternating`);
    try {
        const mine = [], base = [];
        await loadTime(browser, server.origin + '/'); // the first start of each, not counted
        await loadTime(browser, server.origin + '/bare/');
        for (let i = 0; i < loads; ++i) {
            mine.push(await loadTime(browser, server.origin + '/'));
            base.push(await loadTime(browser, server.origin + '/bare/'));
        }
        rows.push(row('load to the menu\'s first complete frame', mine, base, 1.5, 'ms'));

        const button = layouts.windows.find((w) => w.className === 'Form1').controls.find((c) => c.opens === KEY_WINDOW).name;
        const a = await keyPage(browser, server.origin + '/', { button, window: KEY_WINDOW });
        const b = await keyPage(browser, server.origin + '/bare/keys.html', null);
        const keysMine = [], keysBase = [];
        await keyRun(a.page);
        await keyRun(b.page);
        for (let i = 0; i < runs; ++i) {
            keysMine.push(await keyRun(a.page));
            keysBase.push(await keyRun(b.page));
        }
        rows.push(row(`keystroke ${KEY_WINDOW} ${KEY_ENTRY} to ${KEY_RESULT} written`, keysMine, keysBase, 1.2, 'µs'));
        await a.context.close();
        await b.context.close();
    } finally {
        await browser.close();
        await server.close();
        await rm(site, { recursive: true, force: true });
        await rm(bare, { recursive: true, force: true });
    }
}
print(rows);
