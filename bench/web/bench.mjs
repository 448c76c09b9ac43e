// SPDX-License-Identifier: MIT
// make web-bench: the site against its twin, a static page that shows the
// same menu and the same frmdBW pixel for pixel without the module and the
// page's script (generated here from the site as it shows), in the same run
// of the same headless Chromium, alternating the two; screenshots of both
// compared first; one table of the median (min-max) of each side, their
// ratio and the target.
//
//   node bench/web/bench.mjs [--fixture] [--loads N] [--runs N]
//
// Without build-web/site/index.html the page's rows are skipped; --fixture
// runs them on the stand-in page of tests/web/fixture/ instead (the module,
// fonts and title of the site, the menu's buttons, frmdBW's entry), which
// checks the runner itself.
import { readFile, rm, writeFile } from 'node:fs/promises';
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

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? Number(args[at + 1]) : fallback;
};
const fixture = args.includes('--fixture');
const loads = option('--loads', 61);
const runs = option('--runs', 41);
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

// Runs `body` on a new page in a fresh browser context (a first visit),
// which goes away after it.
async function inContext(browser, body) {
    const context = await browser.createBrowserContext();
    try {
        return await body(await context.newPage());
    } finally {
        await context.close();
    }
}

// What the page shows, read from the site itself once it has drawn: the
// markup of an element (the menu's page, or an open calculator) with the
// styles the page's script set on its elements moved into a style sheet
// (one rule an element, its declarations important, as an element's own
// style outranks every rule), entry values and checked options as
// attributes, and, for the canvas title, the font the script drew in, the
// ascent it placed the copies by and the copies.
function snapshot(rootId, twinFrom) {
    const root = document.getElementById(rootId);
    const copy = root.cloneNode(true);
    const originals = [root, ...root.querySelectorAll('*')];
    const copies = [copy, ...copy.querySelectorAll('*')];
    const rules = [];
    originals.forEach((e, i) => {
        const c = copies[i];
        if (e.style.length) {
            const declarations = [...e.style].map((p) => `${p}:${e.style.getPropertyValue(p)} !important`);
            c.removeAttribute('style');
            c.setAttribute('data-twin', String(twinFrom + rules.length));
            rules.push(`[data-twin="${twinFrom + rules.length}"]{${declarations.join(';')}}`);
        }
        if (e.tagName === 'INPUT') {
            if (e.type === 'radio' || e.type === 'checkbox')
                e.checked ? c.setAttribute('checked', '') : c.removeAttribute('checked');
            else
                c.setAttribute('value', e.value);
        }
        if (e.tagName === 'DIALOG')
            c.removeAttribute('open');
    });
    const canvas = root.querySelector('canvas');
    let title = null;
    if (canvas) {
        const font = canvas.getContext('2d').font;
        // The ascent as the page measures it: from a line's top to its baseline.
        const text = document.createElement('span');
        text.textContent = 'Q';
        const strut = document.createElement('span');
        strut.style.cssText = 'display:inline-block;width:0;height:0';
        const line = document.createElement('div');
        line.style.cssText = 'position:absolute;visibility:hidden;line-height:normal';
        line.style.font = font;
        line.append(text, strut);
        document.body.append(line);
        const ascent = strut.getBoundingClientRect().bottom - text.getBoundingClientRect().top;
        line.remove();
        title = { id: canvas.id, font, ascent, width: canvas.width, height: canvas.height };
    }
    return { html: copy.outerHTML, css: rules.join('\n'), focus: document.activeElement?.id ?? null, title };
}

// What each element of an open calculator shows: its text where it holds
// no element, and whether it is hidden, in document order.
function shownIn(windowId) {
    return [...document.getElementById(windowId).querySelectorAll('*')]
        .map((e) => [e.children.length ? null : e.textContent, e.hidden]);
}

// The twin of the page: a static page with the site's head (its style
// sheet and faces) less its scripts, the menu's markup as the site drew it,
// the title drawn on its canvas by the same canvas calls, frmdBW's markup
// as it opened in a template that the menu's button shows modally, and an
// entry handler that writes into frmdBW's elements what the site's showed
// for the same entry. No module, no app.js. Written into the copy of the
// site, beside the files it shares.
async function writeTwin(site, layouts, menu, calculator, shown, button) {
    const index = await readFile(path.join(site, 'index.html'), 'utf8');
    const head = index.slice(0, index.indexOf('</head>')).split('\n')
        .filter((line) => !/<script|modulepreload|rel="manifest"/.test(line))
        .join('\n');
    await writeFile(path.join(site, 'twin.html'), head +
        '\n<link rel="stylesheet" href="twin.css">\n<script type="module" src="twin.js"></script>\n</head>\n<body>\n' +
        menu.html + `\n<template id="twin-${KEY_WINDOW}">${calculator.html}</template>\n</body>\n</html>\n`);
    await writeFile(path.join(site, 'twin.css'), menu.css + '\n' + calculator.css + '\n');
    const t = layouts.menuTitle;
    const px = (v) => v / layouts.twipsPerPixel;
    const copies = t.copies.map((c) => [c.color, px(c.left), px(c.top)]);
    await writeFile(path.join(site, 'twin.js'), `const title = document.getElementById(${JSON.stringify(menu.title.id)});
const copies = ${JSON.stringify(copies)};
const draw = () => {
    const ratio = window.devicePixelRatio || 1;
    title.width = ${menu.title.width} * ratio;
    title.height = ${menu.title.height} * ratio;
    const g = title.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, ${menu.title.width}, ${menu.title.height});
    g.font = ${JSON.stringify(menu.title.font)};
    g.textBaseline = 'alphabetic';
    for (const [colour, left, top] of copies) {
        g.fillStyle = colour;
        g.fillText(${JSON.stringify(t.text)}, left, top + ${menu.title.ascent});
    }
};
document.fonts.load(${JSON.stringify(menu.title.font)}, ${JSON.stringify(t.text)}).then(draw, draw);
document.getElementById(${JSON.stringify(menu.focus)})?.focus();
const shown = new Map(${JSON.stringify(Object.entries(shown))});
document.getElementById(${JSON.stringify(button)}).addEventListener('click', () => {
    const dialog = document.getElementById('twin-${KEY_WINDOW}').content.firstElementChild.cloneNode(true);
    document.body.append(dialog);
    dialog.showModal();
    const elements = [...dialog.querySelectorAll('*')];
    ${calculator.focus ? `dialog.querySelector(${JSON.stringify('#' + calculator.focus)}).focus();` : ''}
    const entry = dialog.querySelector('#${KEY_ENTRY}');
    entry.addEventListener('input', () => {
        const now = shown.get(entry.value);
        if (!now)
            return;
        now.forEach(([text, hidden], i) => {
            const e = elements[i];
            if (text !== null && e.textContent !== text)
                e.textContent = text;
            if (e.hidden !== hidden)
                e.hidden = hidden;
        });
    });
});
`);
}

// Reads the site as it shows (the menu, frmdBW open, what frmdBW shows for
// each entry of the keystroke rows) and writes its twin.
async function makeTwin(browser, origin, site, layouts, button) {
    return inContext(browser, async (page) => {
        await page.evaluateOnNewDocument(probe, MENU_BUTTONS, MENU_TITLE);
        await page.goto(origin + '/', { waitUntil: 'load' });
        await page.evaluate(() => window.__menuFrame);
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true', { timeout: 10000 });
        const menu = await page.evaluate(snapshot, 'page', 0);
        await page.click('#' + button);
        await page.waitForSelector(`#${KEY_WINDOW} #${KEY_ENTRY}`, { timeout: 10000 });
        const calculator = await page.evaluate(snapshot, KEY_WINDOW, 100000);
        const shown = {};
        await page.focus(`#${KEY_WINDOW} #${KEY_ENTRY}`);
        for (const key of ['3', '0', 'Backspace']) {
            await page.keyboard.press(key);
            const value = await page.$eval(`#${KEY_WINDOW} #${KEY_ENTRY}`, (e) => e.value);
            shown[value] = await page.evaluate(shownIn, KEY_WINDOW);
        }
        await writeTwin(site, layouts, menu, calculator, shown, button);
    });
}

// Pixels of two PNG screenshots compared in the browser: the same text as
// the desktop bench's.
async function compareShots(browser, a, b) {
    return inContext(browser, (page) => page.evaluate(async (a, b) => {
            const pixels = async (png) => {
                const image = new Image();
                image.src = 'data:image/png;base64,' + png;
                await image.decode();
                const canvas = document.createElement('canvas');
                canvas.width = image.width;
                canvas.height = image.height;
                const g = canvas.getContext('2d');
                g.drawImage(image, 0, 0);
                return g.getImageData(0, 0, image.width, image.height);
            };
            const [x, y] = [await pixels(a), await pixels(b)];
            if (x.width !== y.width || x.height !== y.height)
                return { same: false, text: `sizes differ, ${x.width}x${x.height} against the twin's ${y.width}x${y.height} pixels` };
            let differ = 0, first = null, box = null;
            for (let i = 0; i < x.data.length; i += 4) {
                if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2]) {
                    const px = (i / 4) % x.width, py = Math.floor(i / 4 / x.width);
                    ++differ;
                    first ??= [px, py];
                    box = box ? [Math.min(box[0], px), Math.min(box[1], py), Math.max(box[2], px), Math.max(box[3], py)] : [px, py, px, py];
                }
            }
            if (!differ)
                return { same: true, text: `identical, ${x.width}x${x.height} pixels` };
            return { same: false, text: `${differ} of ${x.width}x${x.height} pixels differ, within (${box[0]},${box[1]})-(${box[2]},${box[3]}); the first at (${first[0]},${first[1]})` };
        }, a, b));
}

// A screenshot of a page as it shows once the menu has drawn, and with
// frmdBW opened by its button.
async function shots(browser, url, button) {
    return inContext(browser, async (page) => {
        await page.evaluateOnNewDocument(probe, MENU_BUTTONS, MENU_TITLE);
        await page.goto(url, { waitUntil: 'load' });
        await page.evaluate(() => window.__menuFrame);
        await page.evaluate(() => document.fonts.ready.then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))));
        const menu = await page.screenshot({ encoding: 'base64' });
        await page.click('#' + button);
        await page.waitForSelector(`#${KEY_WINDOW} #${KEY_ENTRY}`, { timeout: 10000 });
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        const calculator = await page.screenshot({ encoding: 'base64' });
        return { menu, calculator };
    });
}

// One load in a fresh context (a first visit): ms to the menu's complete frame.
async function loadTime(browser, url) {
    return inContext(browser, async (page) => {
        await page.evaluateOnNewDocument(probe, MENU_BUTTONS, MENU_TITLE);
        await page.goto(url, { waitUntil: 'domcontentloaded' });
        return page.evaluate(() => window.__menuFrame);
    });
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

function row(measure, mine, base, target, unit, twinSame = true) {
    const fmt = (v) => unit === 'ms' ? `${v.toFixed(1)} ms` : unit === 'µs' ? `${v.toFixed(0)} µs` : `${(v / 1000).toFixed(1)} kB`;
    const cell = (values) => values.length > 1 ? `${fmt(median(values))} (${fmt(Math.min(...values)).split(' ')[0]}-${fmt(Math.max(...values)).split(' ')[0]})` : fmt(values[0]);
    if (!base)
        return [measure, cell(mine), '-', '-', `<= ${fmt(target)}`, median(mine) <= target ? 'yes' : 'NO'];
    const ratio = median(mine) / median(base);
    const met = !twinSame ? 'NO: twin differs' : ratio <= target ? 'yes' : 'NO';
    return [measure, cell(mine), cell(base), ratio.toFixed(2), `<= ${target.toFixed(2)}`, met];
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
    const server = await serve({ '/': site });
    const browser = await launch();
    console.log(`Chromium ${(await browser.version()).replace(/^[^/]*\//, '')}, ${loads} loads and ${runs} runs of ${keysPerRun} keys each side, alternating`);
    const twins = [];
    try {
        const button = layouts.windows.find((w) => w.className === 'Form1').controls.find((c) => c.opens === KEY_WINDOW).name;
        await makeTwin(browser, server.origin, site, layouts, button);
        const mineShots = await shots(browser, server.origin + '/', button);
        const twinShots = await shots(browser, server.origin + '/twin.html', button);
        for (const what of ['menu', 'calculator']) {
            const compared = await compareShots(browser, mineShots[what], twinShots[what]);
            twins.push({ what: what === 'menu' ? 'menu' : KEY_WINDOW, ...compared });
            console.log(`twin page ${what === 'menu' ? 'menu' : KEY_WINDOW}: ${compared.text}`);
        }
        const twinOk = (what) => twins.find((t) => t.what === what).same;

        const mine = [], base = [];
        await loadTime(browser, server.origin + '/'); // the first start of each, not counted
        await loadTime(browser, server.origin + '/twin.html');
        for (let i = 0; i < loads; ++i) {
            mine.push(await loadTime(browser, server.origin + '/'));
            base.push(await loadTime(browser, server.origin + '/twin.html'));
        }
        rows.push(row('load to the menu\'s first complete frame', mine, base, 1.1, 'ms', twinOk('menu')));

        const a = await keyPage(browser, server.origin + '/', { button, window: KEY_WINDOW });
        const b = await keyPage(browser, server.origin + '/twin.html', { button, window: KEY_WINDOW });
        const keysMine = [], keysBase = [];
        await keyRun(a.page);
        await keyRun(b.page);
        // What the keys left in frmdBW, element by element, on both.
        const same = JSON.stringify(await a.page.evaluate(shownIn, KEY_WINDOW)) === JSON.stringify(await b.page.evaluate(shownIn, KEY_WINDOW));
        console.log(`twin page ${KEY_WINDOW} keystrokes: ${same ? 'the same texts in the same elements' : 'other texts or visibility than the site\'s'}`);
        for (let i = 0; i < runs; ++i) {
            keysMine.push(await keyRun(a.page));
            keysBase.push(await keyRun(b.page));
        }
        rows.push(row(`keystroke ${KEY_WINDOW} ${KEY_ENTRY} to ${KEY_RESULT} written`, keysMine, keysBase, 1.1, 'µs', twinOk(KEY_WINDOW) && same));
        await a.context.close();
        await b.context.close();
    } finally {
        await browser.close();
        await server.close();
        await rm(site, { recursive: true, force: true });
    }
}
print(rows);
