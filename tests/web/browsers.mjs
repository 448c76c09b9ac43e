// SPDX-License-Identifier: MIT
// The page's tests in each browser engine, each case in a browser of its own:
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
// withBrowser gives a Page with nothing open yet, for a case that serves
// a site of its own (`origin`: the host whose requests are not foreign).
//
// `look` asks the browser for more contrast or for forced colours from the
// start, as its user would (kLooks names them; `canAsk(engine, look)` says
// whether the engine can be asked): Chromium through the DevTools
// protocol's media emulation, Firefox through its preferences, WebKit (more
// contrast alone: WebKitGTK has no forced colours) through the GTK theme
// HighContrast, which WebKitGTK reads as prefers-contrast: more. Chromium
// alone can change it while the page is open (Page.setLook).
//
// Each engine through its own driver:
//   chromium  Debian's chromium (QUIRSEL_CHROMIUM), puppeteer-core over the
//             DevTools protocol
//   firefox   Debian's firefox-esr (QUIRSEL_FIREFOX), puppeteer-core over
//             WebDriver BiDi
//   webkit    Debian's webkit2gtk-driver (WebKitWebDriver driving MiniBrowser)
//             through selenium-webdriver, each case on a virtual X server of
//             its own (Xvfb on a display it picks itself), ended with it
//
// `node tests/web/browsers.mjs versions` prints each engine's version.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';
import { Pointer } from 'selenium-webdriver/lib/input.js';
import { copySite, decodePng, launch, serve, siteDir } from './lib.mjs';

const kAll = ['chromium', 'firefox', 'webkit'];
export const engines = (process.env.ENGINE || kAll.join(',')).split(',').map((e) => e.trim()).filter(Boolean);
for (const e of engines)
    if (!kAll.includes(e))
        throw new Error(`ENGINE: ${e} is none of ${kAll.join(', ')}`);

export const kWide = { width: 1024, height: 768 };

// The looks a case can ask the browser for: no preference, more contrast,
// and forced colours with a dark (white on black) or a light theme.
export const kLooks = ['classic', 'more-contrast', 'forced-dark', 'forced-light'];
const kAsked = {
    chromium: kLooks,
    firefox: kLooks,
    webkit: ['classic', 'more-contrast'],
};
export const canAsk = (engine, look) => kAsked[engine].includes(look);
// Chromium's media emulation of each look: forced colours take the light or
// dark system colours by the colour scheme asked for with them.
const kEmulated = {
    'classic': [],
    'more-contrast': [{ name: 'prefers-contrast', value: 'more' }],
    'forced-dark': [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }],
    'forced-light': [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'light' }],
};
// Firefox's preferences for each look. More contrast: the system's
// accessibility theme (prefers-contrast follows it, graded by the contrast
// of the default colours, black on white: more) with the page's own colours
// kept (document_color_use 1); forced colours: the user's colours always
// (document_color_use 2), white on black or black on white.
const kFirefoxPrefs = {
    'classic': {},
    'more-contrast': { 'ui.useAccessibilityTheme': 1, 'browser.display.document_color_use': 1 },
    'forced-dark': { 'browser.display.document_color_use': 2, 'browser.display.use_system_colors': false,
                     'browser.display.foreground_color': '#FFFFFF', 'browser.display.background_color': '#000000' },
    'forced-light': { 'browser.display.document_color_use': 2, 'browser.display.use_system_colors': false,
                      'browser.display.foreground_color': '#000000', 'browser.display.background_color': '#FFFFFF' },
};
export const kNarrow = { width: 360, height: 740, isMobile: true, hasTouch: true };

const shots = process.env.QUIRSEL_SCREENSHOTS;
const firefoxPath = process.env.QUIRSEL_FIREFOX || '/usr/bin/firefox-esr';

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
export async function withPage({ engine = engines[0], lang = 'it-IT', viewport = kWide, touch = false, look = 'classic' } = {},
                               body) {
    const origin = await siteOrigin();
    await withBrowser({ engine, lang, viewport, touch, origin, look }, async (p) => {
        await p.goto(`${origin}/`);
        await p.ready();
        await body(p);
        assert.deepEqual(await p.errors(), [], 'no error on the page');
        assert.deepEqual(await p.foreign(), [], 'no request to another host');
    });
}

// A browser of its own, with nothing open yet: `body(page)` goes where it
// wants (Page.goto). `origin`: the host whose requests are not foreign.
export async function withBrowser({ engine = engines[0], lang = 'it-IT', viewport = kWide, touch = false, origin,
                                    look = 'classic' } = {}, body) {
    if (!canAsk(engine, look))
        throw new Error(`${engine} cannot be asked for the look ${look}`);
    const session = await drivers[engine]({ lang, viewport, origin, look });
    try {
        await body(new Page(session, { engine, touch, viewport }));
    } finally {
        await session.close();
    }
}

// A case on a copy of the site of its own, served on 127.0.0.1 (a case may
// change its files or close its server), in a browser of its own (as
// withBrowser, which gets the server's origin); the copy and the server end
// with the case.
export async function withSiteCopy(options, body) {
    const dir = await copySite();
    const server = await serve({ '/': dir });
    try {
        await withBrowser({ ...options, origin: server.origin }, (page) => body(page, { dir, server }));
    } finally {
        await server.close().catch(() => {});
        await rm(dir, { recursive: true, force: true });
    }
}

// Whether a request went to another host than the site's.
const isForeign = (url, origin) => Boolean(origin) && !url.startsWith(origin) && !url.startsWith('data:');

// MiniBrowser where Debian puts it, in the folder of this machine's architecture.
function miniBrowser() {
    const found = readdirSync('/usr/lib').map((d) => `/usr/lib/${d}/webkit2gtk-4.1/MiniBrowser`).find((f) => existsSync(f));
    if (!found)
        throw new Error('no MiniBrowser in /usr/lib/*/webkit2gtk-4.1/ (Debian\'s webkit2gtk-driver installs it)');
    return found;
}

// The engine's name and version, as its driver reports them.
export async function engineVersion(engine) {
    let version = '';
    await withBrowser({ engine }, async (p) => { version = await p.session.version(); });
    return version;
}

// What a test does on the page, the same in every engine.
export class Page {
    constructor(session, { engine, touch, viewport }) {
        this.session = session;
        this.engine = engine;
        this.touch = touch;
        this.viewport = viewport;
    }
    // Loads `url` and waits for its load event.
    goto(url) { return this.session.open(url); }
    reload() { return this.session.reload(); }
    title() { return this.evaluate(() => document.title); }
    // Waits for the page to be ready (html[data-ready]); if it is not, the
    // error gives its status line.
    async ready(timeout = 10000) {
        try {
            await this.session.waitFor(() => document.documentElement.hasAttribute('data-ready'), [], timeout);
        } catch (e) {
            const status = await this.evaluate(() => document.getElementById('loading')?.textContent ?? '').catch(() => '');
            throw new Error(`${this.engine}: the page is not ready, its status line says "${status}" (${e.message})`);
        }
    }
    // The page's uncaught errors and rejections so far.
    errors() { return this.session.errors(); }
    // Every address outside `origin` (and data:) that the page asked for.
    foreign() { return this.session.foreign(); }
    // Runs `fn(...args)` in the page; gives its JSON-able result.
    evaluate(fn, ...args) { return this.session.evaluate(fn, args); }
    // Resolves once `fn(...args)` in the page is true (within 5 s, or
    // `timeout` ms).
    waitFor(fn, ...args) { return this.session.waitFor(fn, args, 5000); }
    waitUntil(timeout, fn, ...args) { return this.session.waitFor(fn, args, timeout); }
    focused() { return this.evaluate(() => document.activeElement?.id ?? ''); }
    caption(id) { return this.evaluate((i) => document.getElementById(i).textContent, id); }
    value(id) { return this.evaluate((i) => document.getElementById(i).value, id); }
    // Whether the element has a box (neither it nor an ancestor is
    // display: none).
    shown(id) { return this.evaluate((i) => document.getElementById(i).getClientRects().length > 0, id); }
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
    // Asks the browser for another look while the page is open (Chromium
    // alone: kEmulated).
    setLook(look) {
        if (!this.session.setLook)
            throw new Error(`${this.engine} cannot change the look while a page is open`);
        return this.session.setLook(look);
    }
    // A script run in the page as a whole (the page's own policy refuses
    // inline scripts; the drivers' evaluation is not bound by it).
    addScript(source) { return this.session.addScript(source); }
    // The viewport's pixels now (lib.mjs's decodePng).
    async pixels() { return decodePng(await this.session.pixels()); }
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


// Chromium and Firefox: one puppeteer page.
// `activatesByKey`: Firefox lets no Enter or Space of its automation
// activate the focused button (its real keys do); there the key is sent as
// it is, and then the button that had the focus is activated as the key
// would have done, unless the page took the key (preventDefault).
function puppeteerSession(browser, page, { origin, viewport, activatesByKey = false, setLook = null }) {
    const errors = [];
    const foreign = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('request', (r) => {
        if (isForeign(r.url(), origin))
            foreign.push(r.url());
    });
    return {
        page,
        version: () => browser.version(),
        async open(url) {
            await page.goto(url, { waitUntil: 'load' });
        },
        async reload() {
            await page.reload({ waitUntil: 'load' });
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
            for (const key of keys) {
                if (!activatesByKey || !(key === 'Enter' || key === ' ')) {
                    await page.keyboard.press(key);
                    continue;
                }
                await page.evaluate(watchActivation);
                await page.keyboard.press(key);
                await page.evaluate(activateAsTheKey);
            }
            if (shift)
                await page.keyboard.up('Shift');
        },
        addScript: (source) => page.evaluate(source),
        setLook,
        pixels: () => page.screenshot(),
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
}

// Records the target of the next Enter or Space and whether the page let
// the key do its default.
function watchActivation() {
    window.quirselKey = null;
    const seen = (event) => {
        if (event.key === 'Enter' || event.key === ' ')
            window.quirselKey = { target: event.target, prevented: event.defaultPrevented };
    };
    window.addEventListener('keydown', seen, { once: true });
}
function activateAsTheKey() {
    const key = window.quirselKey;
    window.quirselKey = null;
    if (key && !key.prevented && key.target instanceof HTMLButtonElement && !key.target.disabled)
        key.target.click();
}

// The page's own record of its errors and of what it loaded, for a driver
// that reports neither: listeners added once the document is there, and
// the resource timing entries.
function recordErrors() {
    if (window.quirselErrors)
        return;
    window.quirselErrors = [];
    window.addEventListener('error', (e) => window.quirselErrors.push(String(e.message)));
    window.addEventListener('unhandledrejection', (e) => window.quirselErrors.push(String(e.reason)));
    // The keys and the mouse buttons the page has seen released (see
    // webkitSession's input).
    window.quirselKeyups = 0;
    window.quirselMouseups = 0;
    window.addEventListener('keyup', () => { window.quirselKeyups += 1; }, true);
    window.addEventListener('mouseup', () => { window.quirselMouseups += 1; }, true);
}
function loaded() {
    return [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].map((e) => e.name);
}

// A free port of 127.0.0.1.
function freePort() {
    return new Promise((resolve, reject) => {
        const s = net.createServer().listen(0, '127.0.0.1', () => {
            const { port } = s.address();
            s.close(() => resolve(port));
        }).on('error', reject);
    });
}

// A virtual X server of a case's own, on a display it chooses itself
// (-displayfd): cases at once each have their own, so that no window takes
// the focus of another. Ended with the case, or with the process.
function startX() {
    return new Promise((resolve, reject) => {
        // Its messages (the displays it found taken, among others) are told
        // only if it ends before it is ready.
        const x = track(spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x2400x24', '-nolisten', 'tcp'],
                              { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] }));
        const ended = new Promise((done) => x.on('exit', done));
        let log = '';
        x.stderr.on('data', (chunk) => { log += chunk; });
        let text = '';
        x.stdio[3].on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n')) {
                x.stdio[3].destroy();
                resolve({
                    display: `:${text.trim()}`,
                    async close() {
                        x.kill();
                        await ended;
                    },
                });
            }
        });
        x.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
        x.on('error', reject);
    });
}

// The process locale that gives WebKit a browser language: WebKitGTK takes
// it from the locale of its processes. "C" is the C.UTF-8 of minimal
// systems; any other tag is compiled once into this process's own locale
// folder (LOCPATH), from Debian's locale sources.
let localeDir = null;
const compiled = new Set();
async function processLocale(lang) {
    if (lang === 'C')
        return { LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' };
    const name = `${lang.replace('-', '_')}.UTF-8`;
    if (!localeDir) {
        localeDir = mkdtemp(path.join(os.tmpdir(), 'quirsel-locales-'));
        const dir = await localeDir;
        process.on('exit', () => execFileSync('rm', ['-rf', dir]));
    }
    const dir = await localeDir;
    if (!compiled.has(name)) {
        execFileSync('localedef', ['-i', lang.replace('-', '_'), '-f', 'UTF-8', path.join(dir, name)]);
        compiled.add(name);
    }
    return { LANG: name, LC_ALL: name, LOCPATH: dir };
}

// MiniBrowser's own controls at their smallest, so that its window can be
// as narrow as a phone's screen.
const kNarrowChrome = '* { min-width: 0; min-height: 0; padding: 0; margin: 0; font-size: 1px; }\n';

const kKeys = {
    Tab: Key.TAB, Enter: Key.ENTER, Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Shift: Key.SHIFT,
    ArrowDown: Key.ARROW_DOWN, ArrowUp: Key.ARROW_UP, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
};

// WebKitWebDriver on a free port of 127.0.0.1, once it answers; on another
// port if it could not take that one. One starts at a time, so that two
// cases at once never pick the same free port.
let driverStarted = Promise.resolve();
function startDriver(env) {
    const started = driverStarted.then(() => startDriverNow(env));
    driverStarted = started.catch(() => {});
    return started;
}
// Every child still running, ended with the process if a case left one.
const children = new Set();
process.on('exit', () => children.forEach((c) => c.kill()));
function track(child) {
    children.add(child);
    child.on('exit', () => children.delete(child));
    return child;
}
async function startDriverNow(env) {
    for (let attempt = 0; ; ++attempt) {
        const port = await freePort();
        const server = track(spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] }));
        let log = '';
        server.stderr.on('data', (chunk) => { log += chunk; });
        const ended = new Promise((resolve) => server.on('exit', resolve));
        const close = async () => {
            server.kill();
            await ended;
        };
        const url = `http://127.0.0.1:${port}`;
        for (let i = 0; i < 200 && server.exitCode === null; ++i) {
            if (await fetch(`${url}/status`).then((r) => r.ok, () => false))
                return { url, close };
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await close();
        if (attempt === 2)
            throw new Error(`WebKitWebDriver did not start: ${log}`);
    }
}

async function webkitSession({ lang, viewport, origin, look }) {
    const x = await startX();
    const home = await mkdtemp(path.join(os.tmpdir(), 'quirsel-webkit-'));
    let server = null;
    let driver = null;
    const close = async () => {
        // Ending the driver ends MiniBrowser; a quit that does not answer
        // in 10 s is given up.
        await Promise.race([driver?.quit().catch(() => {}), new Promise((resolve) => setTimeout(resolve, 10000).unref())]);
        await server?.close();
        await x.close();
        // The browser's last processes may still be writing their caches.
        await rm(home, { recursive: true, force: true, maxRetries: 10 });
    };
    try {
        await mkdir(path.join(home, 'config/gtk-3.0'), { recursive: true });
        await writeFile(path.join(home, 'config/gtk-3.0/gtk.css'), kNarrowChrome);
        const env = { ...process.env, DISPLAY: x.display, ...(await processLocale(lang)),
                      ...(look === 'more-contrast' ? { GTK_THEME: 'HighContrast' } : {}),
                      XDG_CONFIG_HOME: path.join(home, 'config'), XDG_DATA_HOME: path.join(home, 'data'),
                      XDG_CACHE_HOME: path.join(home, 'cache'), XDG_RUNTIME_DIR: home };
        delete env.LANGUAGE;
        server = await startDriver(env);
        const url = server.url;
        driver = await new Builder().usingServer(url).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': {
                binary: miniBrowser(),
                args: ['--automation'],
            },
        }).build();
        const evaluate = async (fn, args) => {
            const result = await driver.executeAsyncScript(`const done = arguments[arguments.length - 1];
                Promise.resolve().then(() => (${fn})(...${JSON.stringify(args)}))
                    .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e) }));`);
            if (result.error !== undefined)
                throw new Error(`in the page: ${result.error}`);
            return result.value;
        };
        // The window's size for a viewport of this size: the browser's own
        // controls take the difference.
        const frames = () => evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))), []);
        const resize = async (width, height) => {
            let outer = [width, height];
            let inner = [];
            for (let i = 0; i < 5; ++i) {
                await driver.manage().window().setRect({ width: outer[0], height: outer[1] });
                await frames();
                inner = await evaluate(() => [innerWidth, innerHeight], []);
                if (inner[0] === width && inner[1] === height)
                    break;
                const rect = await driver.manage().window().getRect();
                outer = [rect.width + width - inner[0], rect.height + height - inner[1]];
            }
            assert.deepEqual(inner, [width, height], 'the viewport of MiniBrowser\'s window');
            // Drawn at its new size before anything looks at it.
            await frames();
        };
        // WebKitWebDriver answers once input is sent, not once the page has
        // it: a script, a click or a key after it could overtake it. So
        // each input waits (up to 2 s) until the page has seen its keys or
        // buttons released.
        const released = async (counter, count, send) => {
            const before = await evaluate((c) => window[c] ?? 0, [counter]);
            await send();
            await session.waitFor((c, n) => (window[c] ?? n) >= n, [counter, before + count], 2000).catch(() => {});
        };
        const element = async (selector) => {
            await evaluate((s) => document.querySelector(s).scrollIntoView({ block: 'nearest' }), [selector]);
            return driver.findElement(By.css(selector));
        };
        const session = {
            version: async () => `WebKitGTK ${(await driver.getCapabilities()).get('browserVersion')}`,
            async open(to) {
                await driver.get(to);
                await evaluate(recordErrors, []);
            },
            async reload() {
                await driver.navigate().refresh();
                await evaluate(recordErrors, []);
            },
            evaluate,
            async waitFor(fn, args, timeout) {
                const end = Date.now() + timeout;
                for (;;) {
                    if (await evaluate(fn, args))
                        return;
                    if (Date.now() > end)
                        throw new Error(`waiting for ${fn} timed out after ${timeout} ms`);
                    await new Promise((resolve) => setTimeout(resolve, 50));
                }
            },
            // A click at the element's centre, as puppeteer's (WebDriver's
            // element click would refuse one that another element covers).
            async click(selector) {
                const target = await element(selector);
                await released('quirselMouseups', 1, () => driver.actions({ async: true })
                    .move({ origin: target, duration: 0 }).press().release().perform());
            },
            // A tap: WebDriver pointer actions of type touch.
            async tap(selector) {
                const target = await element(selector);
                const finger = new Pointer('finger', Pointer.Type.TOUCH);
                await released('quirselMouseups', 1, () => driver.actions({ async: true })
                    .insert(finger, finger.move({ origin: target, duration: 0 }), finger.press(), finger.release())
                    .perform());
            },
            async clickAt(x, y) {
                await released('quirselMouseups', 1, () => driver.actions({ async: true })
                    .move({ x: Math.round(x), y: Math.round(y), duration: 0 }).press().release().perform());
            },
            async keys(keys, shift) {
                let a = driver.actions({ async: true });
                if (shift)
                    a = a.keyDown(Key.SHIFT);
                for (const key of keys)
                    a = a.sendKeys(kKeys[key] ?? key);
                if (shift)
                    a = a.keyUp(Key.SHIFT);
                await released('quirselKeyups', keys.length + (shift ? 1 : 0), () => a.perform());
            },
            addScript: (source) => driver.executeScript(source),
            pixels: async () => Buffer.from(await driver.takeScreenshot(), 'base64'),
            async screenshot(file, height) {
                if (height > viewport.height)
                    await resize(viewport.width, height);
                await writeFile(file, Buffer.from(await driver.takeScreenshot(), 'base64'));
                await resize(viewport.width, viewport.height);
            },
            errors: () => evaluate(() => window.quirselErrors ?? [], []),
            foreign: async () => (await evaluate(loaded, [])).filter((u) => isForeign(u, origin)),
            close,
        };
        await resize(viewport.width, viewport.height);
        return session;
    } catch (e) {
        await close();
        throw e;
    }
}

const drivers = {
    async chromium({ lang, viewport, origin, look }) {
        const browser = await launch([`--lang=${lang}`, `--accept-lang=${lang}`]);
        try {
            const page = await browser.newPage();
            const cdp = await page.createCDPSession();
            // A tag that names no locale ("C") is the browser's language alone.
            await cdp.send('Emulation.setLocaleOverride', { locale: lang }).catch(() => {});
            await page.setExtraHTTPHeaders({ 'Accept-Language': lang });
            await page.setViewport(viewport);
            const setLook = (to) => cdp.send('Emulation.setEmulatedMedia', { features: kEmulated[to] });
            await setLook(look);
            return puppeteerSession(browser, page, { origin, viewport, setLook });
        } catch (e) {
            await browser.close();
            throw e;
        }
    },
    // A fresh profile of puppeteer's, removed with the browser; the
    // browser language is the first of the accepted ones.
    async firefox({ lang, viewport, origin, look }) {
        const browser = await puppeteer.launch({
            browser: 'firefox', executablePath: firefoxPath, headless: true,
            extraPrefsFirefox: { 'intl.accept_languages': lang, 'intl.locale.requested': lang, ...kFirefoxPrefs[look] },
        });
        try {
            const page = (await browser.pages())[0] ?? await browser.newPage();
            await page.setViewport(viewport);
            return puppeteerSession(browser, page, { origin, viewport, activatesByKey: true });
        } catch (e) {
            await browser.close();
            throw e;
        }
    },
    webkit: webkitSession,
};

// node tests/web/browsers.mjs versions: each engine of ENGINE as its
// driver names it, one a line.
if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url) && process.argv[2] === 'versions') {
    for (const engine of engines)
        console.log(`${engine}: ${await engineVersion(engine)}`);
}
