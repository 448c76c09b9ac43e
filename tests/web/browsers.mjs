// SPDX-License-Identifier: MIT
// The page's tests in each browser engine, one case at a time:
//
//   import { engines, withPage, kNarrow } from './browsers.mjs';
//   for (const engine of engines)
//       test(`${engine}: …`, () => withPage({ engine, viewport: kNarrow, touch: true }, async (p) => { … }));
//
// `engines` comes from ENGINE ("chromium", "firefox", "webkit" or a comma
// list of them; all three unless set). withPage starts a browser of its own
// with a fresh profile, opens the site at `origin/`, waits for the page to
// be ready (html[data-ready]), runs `body` with a Page, then asserts that
// the page raised no error and asked no other host for anything, and ends
// the browser.
//
// The site: each test process serves QUIRSEL_SITE (build-web/site/ unless
// told) from one static server of lib.mjs, started by the first withPage
// and never holding the process open; `siteOrigin()` gives its address.
//
// Each engine through its own driver:
//   chromium  Debian's chromium, puppeteer-core over the DevTools protocol
//   firefox   Debian's firefox-esr, puppeteer-core over WebDriver BiDi
//   webkit    Debian's webkit2gtk-driver (WebKitWebDriver driving MiniBrowser)
//             through selenium-webdriver, on a virtual X server of this
//             process (Xvfb on a display it picks itself), ended with it
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { launch, serve, siteDir } from './lib.mjs';

const kAll = ['chromium', 'firefox', 'webkit'];
export const engines = (process.env.ENGINE || kAll.join(',')).split(',').map((e) => e.trim()).filter(Boolean);
for (const e of engines)
    if (!kAll.includes(e))
        throw new Error(`ENGINE: ${e} is none of ${kAll.join(', ')}`);

export const kWide = { width: 1024, height: 768 };
export const kNarrow = { width: 360, height: 740, isMobile: true, hasTouch: true };

const shots = process.env.QUIRSEL_SCREENSHOTS;

let server = null;
export async function siteOrigin() {
    if (!server) {
        server = serve({ '/': path.resolve(siteDir) }).then((s) => {
            s.unref();
            return s;
        });
    }
    return (await server).origin;
}

// A case in a browser of its own, in the language `lang`, at `viewport`;
// with `touch`, clicks are taps of the engine's touch input.
export async function withPage({ engine = engines[0], lang = 'it-IT', viewport = kWide, touch = false } = {}, body) {
    const origin = await siteOrigin();
    const session = await drivers[engine]({ lang, viewport, origin });
    try {
        await session.open(`${origin}/`);
        try {
            await session.waitFor(() => document.documentElement.hasAttribute('data-ready'), [], 10000);
        } catch (e) {
            const status = await session.evaluate(() => document.getElementById('loading')?.textContent ?? '', [])
                .catch(() => '');
            throw new Error(`${engine}: the page is not ready, its status line says "${status}" (${e.message})`);
        }
        await body(new Page(session, { engine, touch, viewport }));
        assert.deepEqual(await session.errors(), [], 'no error on the page');
        assert.deepEqual(await session.foreign(), [], 'no request to another host');
    } finally {
        await session.close();
    }
}

// What a test does on the page, the same in every engine.
export class Page {
    constructor(session, { engine, touch, viewport }) {
        this.session = session;
        this.engine = engine;
        this.touch = touch;
        this.viewport = viewport;
    }
    // Runs `fn(...args)` in the page; gives its JSON-able result.
    evaluate(fn, ...args) { return this.session.evaluate(fn, args); }
    // Resolves once `fn(...args)` in the page is true.
    waitFor(fn, ...args) { return this.session.waitFor(fn, args, 5000); }
    focused() { return this.evaluate(() => document.activeElement?.id ?? ''); }
    caption(id) { return this.evaluate((i) => document.getElementById(i).textContent, id); }
    value(id) { return this.evaluate((i) => document.getElementById(i).value, id); }
    // Whether the element is rendered (none of it or of its ancestors
    // display: none, nor invisible).
    shown(id) {
        return this.evaluate((i) => {
            const e = document.getElementById(i);
            return e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
        }, id);
    }
    // A click (a tap with touch) on what `selector` names.
    async tap(selector) {
        if (this.touch)
            await this.session.tap(selector);
        else
            await this.session.click(selector);
    }
    async open(className, button) {
        await this.tap(`#${button}`);
        await this.waitFor((c) => !!document.querySelector(`dialog#${c}[open]`), className);
    }
    async click(id) { await this.tap(`dialog:not(#warning) #${id}`); }
    // A mouse click at a point of the viewport.
    clickAt(x, y) { return this.session.clickAt(x, y); }
    async press(key, times = 1, shift = false) {
        await this.session.keys(Array(times).fill(key), shift);
    }
    // Keys typed into the focused element, a character at a time.
    keys(text) { return this.session.keys([...text], false); }
    // Puts the focus on an element, as a script of the page would.
    focus(selector) { return this.evaluate((s) => document.querySelector(s).focus(), selector); }
    // Types over the entry's text, a key at a time.
    async type(id, text) {
        await this.click(id);
        await this.evaluate((i) => document.getElementById(i).select(), id);
        await this.session.keys(['Backspace'], false);
        await this.keys(text);
    }
    async warning() {
        await this.session.waitFor(() => !!document.querySelector('dialog#warning[open]'), [], 3000);
        return this.evaluate(() => ({
            title: document.getElementById('warning-title').textContent,
            text: document.getElementById('warning-text').textContent,
            focus: document.activeElement.id,
        }));
    }
    async noWarning() {
        assert.equal(await this.evaluate(() => !!document.getElementById('warning')), false, 'no warning');
    }
    async ok() {
        await this.tap('#warning-ok');
        await this.waitFor(() => !document.getElementById('warning'));
    }
    // Shows the warning, checks it, answers OK and gives the focus after it.
    async expectWarning(text, title) {
        const w = await this.warning();
        assert.equal(w.text, text);
        if (title)
            assert.equal(w.title, title);
        assert.equal(w.focus, 'warning-ok');
        await this.ok();
        return this.focused();
    }
    async captions(...ids) {
        const out = [];
        for (const id of ids)
            out.push(await this.caption(id));
        return out;
    }
    // A script run in the page as a whole (the page's own policy refuses
    // inline scripts; the drivers' evaluation is not bound by it).
    addScript(source) { return this.session.addScript(source); }
    // The whole window, also where it scrolls inside a short screen, into
    // QUIRSEL_SCREENSHOTS/<engine>/<name>.png.
    async shot(name) {
        if (!shots)
            return;
        const dir = path.join(shots, this.engine);
        await mkdir(dir, { recursive: true });
        const height = await this.evaluate(() => Math.max(document.documentElement.scrollHeight,
            ...[...document.querySelectorAll('dialog')].map((d) => d.scrollHeight + 16)));
        await this.session.screenshot(path.join(dir, `${name}.png`), Math.ceil(height));
    }
}

// A function and its arguments as the text of an expression.
const call = (fn, args) => `(${fn})(...${JSON.stringify(args)})`;

// Chromium and Firefox: one puppeteer page.
function puppeteerSession(browser, page, { origin, viewport }) {
    const errors = [];
    const foreign = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('request', (r) => {
        if (!r.url().startsWith(origin) && !r.url().startsWith('data:'))
            foreign.push(r.url());
    });
    const session = {
        page,
        async open(url) {
            await page.goto(url);
        },
        evaluate: (fn, args) => page.evaluate(fn, ...args),
        async waitFor(fn, args, timeout) {
            await page.waitForFunction(fn, { timeout, polling: 50 }, ...args);
        },
        click: (selector) => page.click(selector),
        tap: (selector) => page.tap(selector),
        clickAt: (x, y) => page.mouse.click(x, y),
        async keys(keys, shift) {
            if (shift)
                await page.keyboard.down('Shift');
            for (const key of keys)
                await page.keyboard.press(key);
            if (shift)
                await page.keyboard.up('Shift');
        },
        addScript: (source) => page.evaluate(source),
        async screenshot(file, height) {
            if (height > viewport.height)
                await page.setViewport({ ...viewport, height });
            await page.screenshot({ path: file, fullPage: true });
            await page.setViewport(viewport);
        },
        errors: async () => errors,
        foreign: async () => foreign,
        close: () => browser.close(),
    };
    return session;
}

const drivers = {
    async chromium({ lang, viewport, origin }) {
        const browser = await launch([`--lang=${lang}`, `--accept-lang=${lang}`]);
        try {
            const page = await browser.newPage();
            const cdp = await page.createCDPSession();
            await cdp.send('Emulation.setLocaleOverride', { locale: lang });
            await page.setExtraHTTPHeaders({ 'Accept-Language': lang });
            await page.setViewport(viewport);
            return puppeteerSession(browser, page, { origin, viewport });
        } catch (e) {
            await browser.close();
            throw e;
        }
    },
};
