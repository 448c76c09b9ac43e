// SPDX-License-Identifier: MIT
// The page in Debian's headless Chromium, through puppeteer-core, with real
// key and mouse events: each calculator's worked examples and refusals as
// the desktop windows' suites give them (tests/widgets/tst_frm*.cpp), the
// focus after each warning, Esc, the symbols of three browser languages,
// the wide and the narrow layout, and axe-core's check. Every case runs in
// a browser of its own with a fresh profile. QUIRSEL_SITE names the site
// folder (build-web/site/ unless told); screenshots go to QUIRSEL_SCREENSHOTS.
import assert from 'node:assert/strict';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { createRequire } from 'node:module';
import { launch, serve, siteDir } from './lib.mjs';

const site = siteDir;
const shots = process.env.QUIRSEL_SCREENSHOTS;
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

let server;
let origin;
before(async () => {
    server = await serve({ '/': path.resolve(site) });
    origin = server.origin;
});
after(() => server?.close());

const kWide = { width: 1024, height: 768 };
const kNarrow = { width: 360, height: 740, isMobile: true, hasTouch: true };

// A case in a browser of its own, in the language `lang`, at `viewport`.
async function withPage({ lang = 'it-IT', viewport = kWide } = {}, body) {
    const browser = await launch([`--lang=${lang}`, `--accept-lang=${lang}`]);
    const errors = [];
    const foreign = [];
    try {
        const page = await browser.newPage();
        page.on('pageerror', (e) => errors.push(e.message));
        page.on('request', (r) => { if (!r.url().startsWith(origin) && !r.url().startsWith('data:')) foreign.push(r.url()); });
        const cdp = await page.createCDPSession();
        await cdp.send('Emulation.setLocaleOverride', { locale: lang });
        await page.setExtraHTTPHeaders({ 'Accept-Language': lang });
        await page.setViewport(viewport);
        await page.goto(`${origin}/`);
        await page.waitForSelector('html[data-ready]', { timeout: 10000 });
        await body(new Page(page));
        assert.deepEqual(errors, [], 'no error on the page');
        assert.deepEqual(foreign, [], 'no request to another host');
    } finally {
        await browser.close();
    }
}

class Page {
    constructor(page) { this.page = page; }
    focused() { return this.page.evaluate(() => document.activeElement?.id ?? ''); }
    caption(id) { return this.page.$eval(`#${id}`, (e) => e.textContent); }
    value(id) { return this.page.$eval(`#${id}`, (e) => e.value); }
    shown(id) {
        return this.page.$eval(`#${id}`, (e) => e.checkVisibility());
    }
    async open(className, button) {
        await this.page.click(`#${button}`);
        await this.page.waitForSelector(`dialog#${className}[open]`);
    }
    async click(id) { await this.page.click(`dialog:not(#warning) #${id}`); }
    async press(key, times = 1, shift = false) {
        if (shift)
            await this.page.keyboard.down('Shift');
        for (let i = 0; i < times; ++i)
            await this.page.keyboard.press(key);
        if (shift)
            await this.page.keyboard.up('Shift');
    }
    // Types over the entry's text, a key at a time.
    async type(id, text) {
        await this.page.click(`#${id}`, { clickCount: 3 });
        await this.page.keyboard.press('Backspace');
        await this.page.keyboard.type(text);
    }
    async warning() {
        await this.page.waitForSelector('dialog#warning[open]', { timeout: 3000 });
        return this.page.evaluate(() => ({
            title: document.getElementById('warning-title').textContent,
            text: document.getElementById('warning-text').textContent,
            focus: document.activeElement.id,
        }));
    }
    noWarning() { return this.page.$('dialog#warning').then((e) => assert.equal(e, null, 'no warning')); }
    async ok() {
        await this.page.click('#warning-ok');
        await this.page.waitForFunction(() => !document.getElementById('warning'));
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
    async captions(...ids) { return Promise.all(ids.map((id) => this.caption(id))); }
    async shot(name) {
        if (!shots)
            return;
        await mkdir(shots, { recursive: true });
        // The whole window, also where it scrolls inside a short screen.
        const viewport = this.page.viewport();
        const height = await this.page.evaluate(() => Math.max(document.documentElement.scrollHeight,
            ...[...document.querySelectorAll('dialog')].map((d) => d.scrollHeight + 16)));
        if (height > viewport.height)
            await this.page.setViewport({ ...viewport, height: Math.ceil(height) });
        await this.page.screenshot({ path: path.join(shots, `${name}.png`), fullPage: true });
        await this.page.setViewport(viewport);
    }
}

describe('frmdB', () => {
    test('decibels to ratios, the example, refusals and the focus after them', () => withPage({ lang: 'en-US' }, async (p) => {
        await p.open('frmdB', 'Command1');
        assert.equal(await p.focused(), 'Option1_0');
        assert.equal(await p.page.$eval('#frmdB', (e) => e.dataset.geometry), 'compact');
        assert.equal(await p.shown('txtinput2'), false);
        await p.type('txtinput1', '3');
        await p.click('cmdcalcola');
        assert.deepEqual(await p.captions('lblout1', 'lblout2', 'lbldbesempio'), ['1.413', '1.995', '3']);
        assert.equal(await p.page.$eval('#frmdB', (e) => e.dataset.geometry), 'extended');
        await p.type('txtvoltesempio', '1000');
        assert.deepEqual(await p.captions('Label9', 'Label10'), ['1,413.', '707.714']);
        // Editing the decibels empties the example.
        await p.type('txtinput1', '70.01');
        assert.equal(await p.value('txtvoltesempio'), '');
        assert.equal(await p.caption('lbldbesempio'), '');
        await p.click('cmdcalcola');
        assert.equal(await p.expectWarning('MASSIMO DB CALCOLABILE = 70', 'MESSAGGIO DI ERRORE'), 'txtinput1');
        assert.deepEqual(await p.captions('lblout1', 'lblout2', 'lbldbesempio'), ['1.413', '1.995', '70.01']);
        await p.type('txtinput1', '-3');
        await p.click('cmdcalcola');
        assert.equal(await p.expectWarning('SOLO VALORI POSITIVI'), 'txtinput1');
        // A warning of the example puts the focus back in its box; "4",
        // "4e", "4e3" are computed, "4e38" is beyond a single.
        await p.type('txtinput1', '20');
        await p.click('cmdcalcola');
        await p.type('txtvoltesempio', '4e38');
        assert.equal(await p.expectWarning('VALORE NON CALCOLABILE', 'MESSAGGIO DI ERRORE'), 'txtvoltesempio');
        assert.deepEqual(await p.captions('Label9', 'Label10'), ['40,000.', '400.']);
    }));

    test('voltages and powers to decibels, in Italian', () => withPage({ lang: 'it-IT' }, async (p) => {
        await p.open('frmdB', 'Command1');
        await p.press('ArrowDown');
        assert.equal(await p.focused(), 'Option1_1');
        assert.deepEqual(await p.captions('lblinput1', 'lblinput2', 'lbloutput1'), ['TENSIONE ENTRATA', 'TENSIONE USCITA', 'DECIBEL']);
        assert.equal(await p.shown('txtinput2'), true);
        assert.equal(await p.shown('lblout2'), false);
        await p.type('txtinput1', '10');
        await p.type('txtinput2', '1');
        await p.click('cmdcalcola');
        assert.deepEqual(await p.captions('lblout1', 'lblvariazione'), ['20,', 'DB di ATTENUAZIONE']);
        assert.equal(await p.page.$eval('#frmdB', (e) => e.dataset.geometry), 'compact');
        await p.click('Option1_2');
        await p.type('txtinput1', '5');
        await p.type('txtinput2', '');
        await p.click('cmdcalcola');
        assert.equal(await p.expectWarning('SOLO VALORI POSITIVI', 'MESSAGGIO DI ERRORE'), 'txtinput1');
        assert.deepEqual(await p.captions('lblout1', 'lblvariazione'), ['20,', 'DB di ATTENUAZIONE']);
        await p.type('txtinput1', '1');
        await p.type('txtinput2', '2');
        await p.click('cmdcalcola');
        assert.deepEqual(await p.captions('lblout1', 'lblvariazione'), ['3,01', 'DB di GUADAGNO']);
    }));
});

describe('frmdBW', () => {
    test('dBW, dBm and watts, their refusals and the focus after them', () => withPage({ lang: 'en-US' }, async (p) => {
        await p.open('frmdBW', 'Command2');
        assert.equal(await p.focused(), 'Option1_0');
        const results = () => p.captions('lblout1', 'lblout2', 'lbl50', 'lbl75');
        await p.type('txtinput', '3');
        assert.deepEqual(await results(), ['33.', '1.995', '9.99', '12.23']);
        assert.equal(await p.caption('lbloutput2'), 'Watt');
        await p.type('txtinput', '-35');
        assert.equal(await p.expectWarning('VALORI da:  - 30 a + 50', 'MESSAGGIO DI AVVISO'), 'txtinput');
        assert.deepEqual(await results(), ['27.', '0.501', '5.', '6.13']);
        await p.click('Option1_1');
        assert.equal(await p.caption('lblinput'), 'dBm');
        await p.type('txtinput', '-31');
        assert.deepEqual(await results(), ['-61.', '0.794328', '6.30209', '7.71846']);
        assert.equal(await p.caption('lbloutput2'), 'microWatt');
        await p.type('txtinput', '-90.01');
        assert.equal(await p.expectWarning('VALORI DA: - 90 a + 80'), 'txtinput');
        assert.deepEqual(await results(), ['-120.', '0.000001', '0.00707', '0.00866']);
        await p.click('Option1_2');
        assert.equal(await p.value('txtinput'), '');
        await p.type('txtinput', '2');
        assert.deepEqual(await results(), ['3.01', '33.01', '10.', '12.25']);
        await p.type('txtinput', '-1');
        assert.equal(await p.expectWarning('NON ESISTONO WATT NEGATIVI', 'MESSAGGIO DI ERRORE'), 'txtinput');
    }));
    test('by keyboard alone, in the desktop\'s tab order', () => withPage({ lang: 'en-US' }, async (p) => {
        await p.page.focus('#Command2');
        await p.press('Enter');
        await p.page.waitForSelector('dialog#frmdBW[open]');
        assert.equal(await p.focused(), 'Option1_0');
        await p.press('ArrowRight');
        assert.ok(await p.page.$eval('#Option1_1', (e) => e.checked));
        assert.equal(await p.caption('lblinput'), 'dBm');
        await p.press('Tab');
        assert.equal(await p.focused(), 'txtinput');
        await p.page.keyboard.type('30');
        assert.deepEqual(await p.captions('lblout1', 'lbl50'), ['0.', '7.07107']);
        await p.press('Tab');
        assert.equal(await p.focused(), 'cmdesci');
        await p.press('Tab');
        assert.equal(await p.focused(), 'Option1_1');
        await p.press('Tab', 1, true);
        assert.equal(await p.focused(), 'cmdesci');
        await p.press('Enter');
        await p.page.waitForFunction(() => !document.getElementById('frmdBW'));
        assert.equal(await p.focused(), 'Command2');
    }));
});

describe('frmdBmicrovolt', () => {
    test('both directions, refusals and the focus after them', () => withPage({ lang: 'fr-FR' }, async (p) => {
        await p.open('frmdBmicrovolt', 'Command3');
        assert.equal(await p.focused(), 'Option1_0');
        assert.equal(await p.shown('lbloutput'), false);
        await p.type('txtin', '2');
        assert.equal(await p.caption('lblout'), '6,02');
        assert.equal(await p.shown('lbloutput'), true);
        await p.type('txtin', '1e999');
        assert.equal(await p.expectWarning('VALORE NON CALCOLABILE', 'MESSAGGIO DI ERRORE'), 'txtin');
        assert.equal(await p.caption('lblout'), '1980');
        await p.click('Option1_1');
        assert.equal(await p.value('txtin'), '');
        await p.type('txtin', '3');
        assert.equal(await p.caption('lblout'), '1,41');
        await p.type('txtin', '90');
        assert.equal(await p.caption('lblout'), '31622,78');
        await p.type('txtin', '120.01');
        assert.equal(await p.expectWarning('dBmicroV max = 120'), 'txtin');
        assert.equal(await p.caption('lblout'), '1000000');
    }));
});

describe('frmERP', () => {
    const boxes = ['txtfrequenza', 'txtW', 'txtlunghezza', 'txtnr', 'txtguadagno'];
    async function calculate(p, entries) {
        for (let i = 0; i < boxes.length; ++i)
            await p.type(boxes[i], entries[i]);
        await p.click('cmdcalcola');
    }
    test('the worked examples, refusals and the focus after them', () => withPage({ lang: 'it-IT' }, async (p) => {
        await p.open('frmERP', 'Command4');
        assert.equal(await p.focused(), 'Option1_0');
        await calculate(p, ['145', '100', '20', '2', '6']);
        await p.noWarning();
        assert.deepEqual(await p.captions('lblerp', 'lblpt'),
                         ['POTENZA IRRADIATA  118,58 Watt', 'PERDITA TOT. DELLA LINEA  5,26 dB']);
        assert.equal(await p.focused(), 'cmdcalcola');
        await calculate(p, ['3200.5', '100', '20', '2', '6']);
        assert.equal(await p.expectWarning('FREQUENZA ECCESSIVA', 'AVVVERTIMENTO'), 'txtfrequenza');
        await calculate(p, ['145', '100', '20', '2', '0']);
        assert.equal(await p.expectWarning('MANCANO DATI', 'MESSAGGIO DI ERRORE'), 'txtfrequenza');
        assert.deepEqual(await p.captions('lblerp', 'lblpt'),
                         ['POTENZA IRRADIATA  118,58 Watt', 'PERDITA TOT. DELLA LINEA  5,26 dB']);
        await p.click('Option1_1');
        await calculate(p, ['5', '10000000', '1', '1', '10']);
        assert.deepEqual(await p.captions('lblerp', 'lblpt'),
                         ['POTENZA IRRADIATA  9,731953E+07 Watt', 'PERDITA TOT. DELLA LINEA  0,12 dB']);
    }));
});

describe('the menu and the dialogs', () => {
    test('each calculator opens modally, ignores Esc, closes by cmdesci and keeps its values', () => withPage({}, async (p) => {
        assert.equal(await p.focused(), 'Command1');
        const order = ['Command1', 'Command2', 'Command3', 'Command4', 'cmdesci'];
        for (const id of order.slice(1)) {
            await p.press('Tab');
            assert.equal(await p.focused(), id);
        }
        for (const [button, className] of [['Command1', 'frmdB'], ['Command2', 'frmdBW'],
                                           ['Command3', 'frmdBmicrovolt'], ['Command4', 'frmERP']]) {
            assert.equal(await p.page.$(`#${className}`), null, `${className} is not in the page before it opens`);
            await p.page.focus(`#Form1 #${button}`);
            await p.press('Enter');
            await p.page.waitForSelector(`dialog#${className}[open]`);
            await p.press('Escape', 2);
            assert.ok(await p.page.$eval(`#${className}`, (d) => d.open), 'Esc does nothing');
            // The menu takes no input meanwhile: a click on a button of it
            // that the calculator leaves in sight opens nothing.
            const free = await p.page.evaluate((id) => {
                const dialog = document.getElementById(id).getBoundingClientRect();
                for (const b of document.querySelectorAll('#Form1 button')) {
                    const r = b.getBoundingClientRect();
                    if (r.bottom < dialog.top || r.top > dialog.bottom)
                        return [r.left + r.width / 2, r.top + r.height / 2];
                }
                return null;
            }, className);
            assert.ok(free, 'a menu button in sight');
            await p.page.mouse.click(...free);
            assert.equal(await p.page.$$eval('dialog', (ds) => ds.length), 1);
            assert.equal(await p.focused() === button, false);
            await p.click('cmdesci');
            await p.page.waitForFunction((id) => !document.getElementById(id), {}, className);
            assert.equal(await p.focused(), button);
        }
        // The module keeps frmdB's ratio across a close and a reopening.
        await p.open('frmdB', 'Command1');
        await p.type('txtinput1', '20');
        await p.click('cmdcalcola');
        await p.click('cmdesci');
        await p.open('frmdB', 'Command1');
        assert.equal(await p.caption('lblout1'), '', 'a new window starts from its table');
        await p.type('txtvoltesempio', '2');
        assert.equal(await p.caption('Label9'), '20,', 'the example computes with the stored ratio of 20 dB');
        // Keyboard alone: Tab from the last stop wraps to the first.
        await p.page.focus('dialog #txtvoltesempio');
        await p.press('Tab');
        assert.equal(await p.focused(), 'Option1_0');
        await p.press('Tab', 1, true);
        assert.equal(await p.focused(), 'txtvoltesempio');
        // The menu's own exit leaves the page as it is.
        await p.click('cmdesci');
        await p.page.click('#Form1 #cmdesci');
        assert.ok(await p.page.$('#Form1'));
    }));
});

describe('symbols of the browser language', () => {
    for (const [lang, decimal, grouping, lbl] of [['en-US', '.', ',', '1.995'], ['it-IT', ',', '.', '1,995'],
                                                  ['fr-FR', ',', '\u202f', '1,995']]) {
        test(lang, () => withPage({ lang }, async (p) => {
            assert.equal(await p.page.evaluate(() => navigator.language), lang);
            assert.deepEqual(await p.page.evaluate(() => [document.documentElement.dataset.decimal,
                                                          document.documentElement.dataset.grouping]), [decimal, grouping]);
            await p.open('frmdBW', 'Command2');
            await p.type('txtinput', '3');
            assert.equal(await p.caption('lblout2'), lbl);
            // Entries take "." whatever the language.
            await p.click('Option1_2');
            await p.type('txtinput', '10000');
            assert.equal(await p.caption('lblout1'), `40${decimal}`);
            await p.click('cmdesci');
            await p.open('frmdB', 'Command1');
            await p.type('txtinput1', '70');
            await p.click('cmdcalcola');
            assert.deepEqual(await p.captions('lblout1', 'lblout2'), [`3${grouping}162${decimal}278`, `10${grouping}000${grouping}000${decimal}`]);
        }));
    }
});

// Every window at both widths: no horizontal scroll, targets of 44 pixels
// on the narrow screen, no axe violation, a screenshot of each.
describe('layouts, accessibility and screenshots', () => {
    const windows = [['Form1', null], ['frmdB', 'Command1'], ['frmdBW', 'Command2'], ['frmdBmicrovolt', 'Command3'],
                     ['frmERP', 'Command4']];
    for (const [width, viewport] of [['wide', kWide], ['narrow', kNarrow]]) {
        test(width, () => withPage({ viewport }, async (p) => {
            // Evaluated by the DevTools protocol: the page's policy refuses inline scripts.
            await p.page.evaluate(axeSource);
            for (const [name, button] of windows) {
                if (button) {
                    await p.open(name, button);
                    if (name === 'frmdB') {
                        await p.type('txtinput1', '3');
                        await p.click('cmdcalcola');
                        await p.type('txtvoltesempio', '2');
                    }
                }
                const root = name === 'Form1' ? '#Form1' : `dialog#${name}`;
                const scroll = await p.page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
                assert.equal(scroll, 0, `${name}: no horizontal scroll`);
                const fit = await p.page.$eval(root, (r) => {
                    const box = r.getBoundingClientRect();
                    return box.left >= 0 && box.right <= document.documentElement.clientWidth + 0.5;
                });
                assert.ok(fit, `${name} fits the width`);
                if (width === 'narrow') {
                    const small = await p.page.$$eval(`${root} button, ${root} input`, (es) => es
                        .filter((e) => e.checkVisibility())
                        .map((e) => [e.id, (e.type === 'radio' ? e.closest('label') : e).getBoundingClientRect()])
                        .filter(([, b]) => b.height < 44 || b.width < 44).map(([id, b]) => `${id} ${b.width}x${b.height}`));
                    assert.deepEqual(small, [], `${name}: targets of 44 pixels`);
                } else if (name !== 'Form1') {
                    const surface = await p.page.$eval(`#${name}-client`, (e) => [e.offsetWidth, e.offsetHeight]);
                    assert.ok(surface[0] > 360, `${name} at its desktop width`);
                }
                const violations = await p.page.evaluate(async (r) => {
                    // The contrast of the desktop's own colours (green on the
                    // classic grey, 3.2 to 1) is not the page's to change.
                    const result = await window.axe.run(document.querySelector(r),
                                                        { rules: { 'color-contrast': { enabled: false } } });
                    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
                }, root);
                assert.deepEqual(violations, [], `${name}: axe`);
                await p.shot(`${name}-${width}`);
                if (button) {
                    await p.click('cmdesci');
                    await p.page.waitForFunction((id) => !document.getElementById(id), {}, name);
                }
            }
        }));
    }
});
