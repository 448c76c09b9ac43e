// SPDX-License-Identifier: MIT
// The page in each browser engine (tests/web/browsers.mjs), with real key,
// mouse and touch input: each calculator's worked examples and refusals as
// the desktop windows' suites give them (tests/widgets/tst_frm*.cpp), the
// focus after each warning, Esc, the symbols of three browser languages and
// of a language that names no locale, the status line of a page that cannot
// get ready, taps on the narrow layout, the wide and the narrow layout, and
// axe-core's check. Every case runs in a browser of its own with a fresh
// profile. QUIRSEL_SITE names the site folder
// (build-web/site/ unless told); screenshots go to QUIRSEL_SCREENSHOTS.
import assert from 'node:assert/strict';
import { readFile, rm } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { createRequire } from 'node:module';
import { engines, kNarrow, kWide, withPage as withEngine, withSiteCopy } from './browsers.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Every case in each engine; three subjects at once, each case in a
// browser of its own.
for (const engine of engines) {
    describe(engine, { concurrency: 3 }, () => cases(engine, (options, body) => withEngine({ engine, ...options }, body)));
}

function cases(engine, withPage) {
    describe('frmdB', () => {
        test('decibels to ratios, the example, refusals and the focus after them', () => withPage({ lang: 'en-US' }, async (p) => {
            await p.open('frmdB', 'Command1');
            assert.equal(await p.focused(), 'Option1_0');
            assert.equal(await p.evaluate(() => document.getElementById('frmdB').dataset.geometry), 'compact');
            assert.equal(await p.shown('txtinput2'), false);
            await p.type('txtinput1', '3');
            await p.click('cmdcalcola');
            assert.deepEqual(await p.captions('lblout1', 'lblout2', 'lbldbesempio'), ['1.413', '1.995', '3']);
            assert.equal(await p.evaluate(() => document.getElementById('frmdB').dataset.geometry), 'extended');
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
            assert.equal(await p.evaluate(() => document.getElementById('frmdB').dataset.geometry), 'compact');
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
            await p.focus('#Command2');
            await p.press('Enter');
            await p.waitFor(() => !!document.querySelector('dialog#frmdBW[open]'));
            assert.equal(await p.focused(), 'Option1_0');
            await p.press('ArrowRight');
            assert.ok(await p.evaluate(() => document.getElementById('Option1_1').checked));
            assert.equal(await p.caption('lblinput'), 'dBm');
            await p.press('Tab');
            assert.equal(await p.focused(), 'txtinput');
            await p.keys('30');
            assert.deepEqual(await p.captions('lblout1', 'lbl50'), ['0.', '7.07107']);
            await p.press('Tab');
            assert.equal(await p.focused(), 'cmdesci');
            await p.press('Tab');
            assert.equal(await p.focused(), 'Option1_1');
            await p.press('Tab', 1, true);
            assert.equal(await p.focused(), 'cmdesci');
            await p.press('Enter');
            await p.waitFor(() => !document.getElementById('frmdBW'));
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
                assert.equal(await p.evaluate((c) => !!document.getElementById(c), className), false, `${className} is not in the page before it opens`);
                await p.focus(`#Form1 #${button}`);
                await p.press('Enter');
                await p.waitFor((c) => !!document.querySelector(`dialog#${c}[open]`), className);
                await p.press('Escape', 2);
                assert.ok(await p.evaluate((c) => document.getElementById(c).open, className), 'Esc does nothing');
                // The menu takes no input meanwhile: a click on a button of it
                // that the calculator leaves in sight opens nothing.
                const free = await p.evaluate((id) => {
                    const dialog = document.getElementById(id).getBoundingClientRect();
                    for (const b of document.querySelectorAll('#Form1 button')) {
                        const r = b.getBoundingClientRect();
                        if (r.bottom < dialog.top || r.top > dialog.bottom)
                            return [r.left + r.width / 2, r.top + r.height / 2];
                    }
                    return null;
                }, className);
                assert.ok(free, 'a menu button in sight');
                await p.clickAt(...free);
                assert.equal(await p.evaluate(() => document.querySelectorAll('dialog').length), 1);
                assert.equal(await p.focused() === button, false);
                await p.click('cmdesci');
                await p.waitFor((id) => !document.getElementById(id), className);
                assert.equal(await p.focused(), button);
            }
            // The module keeps frmdB's ratio across a close and a reopening.
            await p.open('frmdB', 'Command1');
            await p.type('txtinput1', '20');
            await p.click('cmdcalcola');
            await p.click('cmdesci');
            await p.open('frmdB', 'Command1');
            assert.equal(await p.caption('lblout1'), '', 'a new window starts from its table');
            // The compact window leaves the example's box out of sight: no
            // click reaches it, the keyboard does.
            await p.focus('dialog #txtvoltesempio');
            await p.keys('2');
            assert.equal(await p.caption('Label9'), '20,', 'the example computes with the stored ratio of 20 dB');
            // Keyboard alone: Tab from the last stop wraps to the first.
            await p.focus('dialog #txtvoltesempio');
            await p.press('Tab');
            assert.equal(await p.focused(), 'Option1_0');
            await p.press('Tab', 1, true);
            assert.equal(await p.focused(), 'txtvoltesempio');
            // The menu's own exit leaves the page as it is.
            await p.click('cmdesci');
            await p.tap('#Form1 #cmdesci');
            assert.ok(await p.evaluate(() => !!document.getElementById('Form1')));
        }));
    });

    describe('symbols of the browser language', () => {
        for (const [lang, decimal, grouping, lbl] of [['en-US', '.', ',', '1.995'], ['it-IT', ',', '.', '1,995'],
                                                      ['fr-FR', ',', '\u202f', '1,995']]) {
            test(lang, () => withPage({ lang }, async (p) => {
                assert.equal(await p.evaluate(() => navigator.language), lang);
                assert.deepEqual(await p.evaluate(() => [document.documentElement.dataset.decimal,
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

    // A browser language that names no locale gives the desktop's C locale
    // symbols, "." and ","; WebKit takes its language from the process
    // locale, so there "C" is LANG=C.UTF-8 and the other tags cannot be set.
    describe('a language that names no locale', () => {
        for (const lang of engine === 'webkit' ? ['C'] : ['C', 'x-bad', 'zz']) {
            test(JSON.stringify(lang), () => withPage({ lang }, async (p) => {
                assert.equal(await p.evaluate(() => navigator.language), lang);
                assert.deepEqual(await p.evaluate(() => [document.documentElement.dataset.decimal,
                                                          document.documentElement.dataset.grouping]), ['.', ',']);
                await p.open('frmdB', 'Command1');
                await p.type('txtinput1', '70');
                await p.click('cmdcalcola');
                assert.deepEqual(await p.captions('lblout1', 'lblout2'), ['3,162.278', '10,000,000.']);
            }));
        }
    });

    // What keeps the page from getting ready is said in its status line, and
    // the menu opens nothing.
    describe('a page that cannot get ready', () => {
        for (const [missing, text] of [
            ['quirsel-core.wasm', 'Quirsel non può funzionare: il modulo di calcolo non si è caricato. Ricaricare la pagina.'],
            ['layouts.json', 'Quirsel non può funzionare: le tabelle delle finestre non si sono caricate. Ricaricare la pagina.'],
            ['frmdbw.js', 'Quirsel non può funzionare: le finestre di calcolo non si sono caricate. Ricaricare la pagina.'],
        ]) {
            test(`without ${missing}`, async () => {
                await withSiteCopy({ engine }, async (p, { dir, server }) => {
                    await rm(path.join(dir, missing));
                    await p.goto(`${server.origin}/`);
                    await p.waitFor(() => !document.getElementById('loading').hidden
                        && document.getElementById('loading').textContent.startsWith('Quirsel non'));
                    assert.equal(await p.caption('loading'), text);
                    assert.equal(await p.shown('loading'), true);
                    assert.equal(await p.evaluate(() => document.documentElement.hasAttribute('data-ready')), false);
                    await p.tap('#Command1');
                    await new Promise((resolve) => setTimeout(resolve, 300));
                    assert.equal(await p.evaluate(() => document.querySelectorAll('dialog').length), 0);
                    assert.deepEqual(await p.foreign(), []);
                });
            });
        }
    });

    // A phone's input on the narrow layout: taps of the engine's touch
    // input (Chromium's touch emulation, WebDriver BiDi's and WebDriver's
    // touch pointer actions), which the page sees as pointer events of
    // type touch; WebKitGTK, with no touch screen, makes mouse events of
    // WebDriver's touch actions.
    describe('taps on the narrow layout', () => {
        const kind = engine === 'webkit' ? 'mouse' : 'touch';
        const windows = [
            ['frmdB', 'Command1', 'Option1_2', [['txtinput1', '5'], ['txtinput2', '']], 'SOLO VALORI POSITIVI', 'txtinput1'],
            ['frmdBW', 'Command2', 'Option1_2', [['txtinput', '-1']], 'NON ESISTONO WATT NEGATIVI', 'txtinput'],
            ['frmdBmicrovolt', 'Command3', 'Option1_1', [['txtin', '120.01']], 'dBmicroV max = 120', 'txtin'],
            ['frmERP', 'Command4', 'Option1_1', [['txtfrequenza', '3200.5'], ['txtW', '100'], ['txtlunghezza', '20'],
                                                  ['txtnr', '2'], ['txtguadagno', '6']], 'FREQUENZA ECCESSIVA', 'txtfrequenza'],
        ];
        test('each calculator: open, an option, the entries, a warning, close', () => withPage({ viewport: kNarrow, touch: true }, async (p) => {
            await p.evaluate(() => {
                window.quirselTaps = [];
                document.addEventListener('pointerdown', (e) => window.quirselTaps.push(e.pointerType), true);
            });
            let taps = 0;
            for (const [name, button, option, entries, warning, focus] of windows) {
                await p.open(name, button);
                await p.click(option);
                assert.ok(await p.evaluate((o) => document.getElementById(o).checked, option), `${name}: ${option} chosen`);
                for (const [entry, text] of entries)
                    await p.type(entry, text);
                taps += 4 + entries.length; // open, the option, each entry, OK, cmdesci
                if (await p.evaluate(() => !document.getElementById('warning'))) {
                    await p.click('cmdcalcola');
                    ++taps;
                }
                assert.equal(await p.expectWarning(warning), focus, `${name}: the focus after the warning`);
                await p.click('cmdesci');
                await p.waitFor((n) => !document.getElementById(n), name);
                assert.equal(await p.focused(), button);
            }
            const seen = await p.evaluate(() => window.quirselTaps);
            assert.equal(seen.length, taps);
            assert.deepEqual([...new Set(seen)], [kind]);
        }));
    });

    // Every window at both widths: no horizontal scroll, targets of 44 pixels
    // on the narrow screen, no axe violation, a screenshot of each.
    describe('layouts, accessibility and screenshots', () => {
        const windows = [['Form1', null], ['frmdB', 'Command1'], ['frmdBW', 'Command2'], ['frmdBmicrovolt', 'Command3'],
                         ['frmERP', 'Command4']];
        for (const [width, viewport] of [['wide', kWide], ['narrow', kNarrow]]) {
            test(width, () => withPage({ viewport, touch: width === 'narrow' }, async (p) => {
                await p.addScript(axeSource);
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
                    const scroll = await p.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
                    assert.equal(scroll, 0, `${name}: no horizontal scroll`);
                    const fit = await p.evaluate((r) => {
                        const box = document.querySelector(r).getBoundingClientRect();
                        return box.left >= 0 && box.right <= document.documentElement.clientWidth + 0.5;
                    }, root);
                    assert.ok(fit, `${name} fits the width`);
                    if (width === 'narrow') {
                        const small = await p.evaluate((r) => [...document.querySelectorAll(`${r} button, ${r} input`)]
                            .filter((e) => e.getClientRects().length > 0)
                            .map((e) => [e.id, (e.type === 'radio' ? e.closest('label') : e).getBoundingClientRect()])
                            .filter(([, b]) => b.height < 44 || b.width < 44).map(([id, b]) => `${id} ${b.width}x${b.height}`), root);
                        assert.deepEqual(small, [], `${name}: targets of 44 pixels`);
                    } else if (name !== 'Form1') {
                        const surface = await p.evaluate((n) => { const e = document.getElementById(`${n}-client`); return [e.offsetWidth, e.offsetHeight]; }, name);
                        assert.ok(surface[0] > 360, `${name} at its desktop width`);
                    }
                    const violations = await p.evaluate(async (r) => {
                        // The classic look is the desktop's, with its own colours
                        // below WCAG's contrast for small text (green on the
                        // classic grey, 2.8 to 1): that look is kept as it is,
                        // and the high-contrast one, which a browser that asks
                        // for more contrast gets, passes the contrast rules
                        // (tst_look.mjs).
                        const result = await window.axe.run(document.querySelector(r),
                                                            { rules: { 'color-contrast': { enabled: false } } });
                        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
                    }, root);
                    assert.deepEqual(violations, [], `${name}: axe`);
                    await p.shot(`${name}-${width}`);
                    if (button) {
                        await p.click('cmdesci');
                        await p.waitFor((id) => !document.getElementById(id), name);
                    }
                }
            }));
        }
    });
}
