// SPDX-License-Identifier: MIT
// Every rule of the four calculators on the page, in each browser engine:
// what each window shows, hides, writes, sizes and focuses on each event, as
// the desktop windows' suites list them (tests/widgets/tst_frm*.cpp) and the
// core decides them (src/core/*_layout.cpp). Among them the change handler
// that a write of the program to an entry sets off, the labels a result
// shows, frmdB's compact and extended window, and frmdBW's load captions
// after each conversion. Rows that do not disturb one another share a page;
// a row that needs a new window closes the calculator and opens it again (the
// module's stored values stay, as on the desktop).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { engines, kNarrow, withPage } from './browsers.mjs';

// --- What the page shows, read in the page itself (any engine). ---
// The menu has controls of the same names (Label1, Label2, cmdesci): each
// helper looks in the open calculator alone.

// Reads each named control of the open calculator: `caption` its text,
// `toolTip`, `checked`, `legend` a frame's caption, `option` an option's
// caption, `shown` whether it is laid out and visible, `inSight` whether it
// is shown and lies wholly inside the client area that shows, `place` its
// place in pixels, [left, top, width, height], as the desktop's geometry():
// from the client area's corner, an option's from its frame's (the frame's
// border included), each edge rounded to a whole pixel.
function read(p, what, names) {
    return p.evaluate((what, names) => {
        const dialog = document.querySelector('dialog.calculator[open]');
        const area = dialog.querySelector('.window').getBoundingClientRect();
        return names.map((name) => {
            const e = dialog.querySelector(`#${name}`);
            const box = e.type === 'radio' ? e.closest('label') : e;
            const r = box.getBoundingClientRect();
            const shown = box.getClientRects().length > 0 && getComputedStyle(box).visibility !== 'hidden';
            switch (what) {
            case 'caption': return e.textContent;
            case 'toolTip': return box.title;
            case 'checked': return e.checked;
            case 'legend': return e.querySelector('legend').textContent;
            case 'option': return box.textContent;
            case 'shown': return shown;
            case 'inSight':
                return shown && r.top >= area.top - 0.5 && r.bottom <= area.bottom + 0.5
                    && r.left >= area.left - 0.5 && r.right <= area.right + 0.5;
            case 'place': {
                const o = e.type === 'radio' ? e.closest('fieldset').getBoundingClientRect() : area;
                const [left, top] = [Math.round(r.left - o.left), Math.round(r.top - o.top)];
                return [left, top, Math.round(r.right - o.left) - left, Math.round(r.bottom - o.top) - top];
            }
            }
            throw new Error(what);
        });
    }, what, names);
}
const ownCaptions = (p, ...names) => read(p, 'caption', names);
const toolTips = (p, names) => read(p, 'toolTip', names);
const checked = (p, names) => read(p, 'checked', names);
const legend = async (p, frame) => (await read(p, 'legend', [frame]))[0];
const optionCaptions = (p, names) => read(p, 'option', names);
const visibility = (p, names) => read(p, 'shown', names);
const inSight = (p, names) => read(p, 'inSight', names);
const places = (p, names) => read(p, 'place', names);
// Places by name, as an object: a failure names the control.
const placesOf = async (p, names) => Object.fromEntries((await places(p, names)).map((r, i) => [names[i], r]));

// The client area that shows, [width, height], and how far its content has
// scrolled (0: nothing has gone out of sight above or to the left).
function clientArea(p) {
    return p.evaluate(() => {
        const area = document.querySelector('dialog.calculator[open] .window');
        const r = area.getBoundingClientRect();
        return { size: [Math.round(r.width), Math.round(r.height)], scrolled: area.scrollTop + area.scrollLeft };
    });
}

// A paste into an entry: its whole text changes at once, as one input event,
// while the focus stays where it is (on cmdesci, so that the focus after a
// warning is the page's doing).
async function paste(p, id, text) {
    await p.evaluate((id, text) => {
        const e = document.querySelector(`dialog.calculator[open] #${id}`);
        e.value = text;
        e.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste', data: text }));
    }, id, text);
}

// Where the focus goes at each Tab (each Shift+Tab with `back`) from where
// it is, `times` keys.
async function tabWalk(p, times, back = false) {
    const seen = [];
    for (let i = 0; i < times; ++i) {
        await p.press('Tab', 1, back);
        seen.push(await p.focused());
    }
    return seen;
}

// Asserts the captions a click writes, once they are there or after a while
// (a driver may deliver a click a little after its command returns).
async function expectCaptions(p, ids, expected, message) {
    await p.waitFor((ids, expected) => ids.every((id, i) => document.querySelector(`dialog.calculator[open] #${id}`)
        .textContent === expected[i]), ids, expected).catch(() => {});
    assert.deepEqual(await read(p, 'caption', ids), expected, message);
}

// Resolves once frmdB has taken its extended geometry.
const extended = (p) => p.waitFor(() => document.querySelector('dialog#frmdB')?.dataset.geometry === 'extended');

// A click on a control of the open calculator, once the page has had it: a
// driver may deliver a click after its command returns (WebKit's), and what
// the click does is to be done before the next step looks or types.
async function click(p, id) {
    const before = await p.evaluate(() => {
        if (window.quirselClicks === undefined) {
            window.quirselClicks = 0;
            document.addEventListener('click', () => { window.quirselClicks += 1; }, true);
        }
        return window.quirselClicks;
    });
    await p.click(id);
    await p.waitFor((n) => window.quirselClicks > n, before);
}

// Types over an entry's text, a key at a time, after a click on it (or,
// `byKeys`, with the focus put there: frmdB's example box, which the
// window's growth moves). The old text is selected and deleted until it is
// gone (WebKitGTK may place the caret of a click after the selection is
// made), and the next step waits for the last key to have landed.
async function type(p, id, text, { byKeys = false } = {}) {
    if (byKeys)
        await focus(p, id);
    else
        await click(p, id);
    const empty = () => p.evaluate((id) => document.querySelector(`dialog.calculator[open] #${id}`).value === '', id);
    for (let i = 0; i < 5 && !await empty(); ++i) {
        await p.evaluate((id) => document.querySelector(`dialog.calculator[open] #${id}`).select(), id);
        await p.press('Backspace');
    }
    await p.keys(text);
    await p.waitFor((id, text) => document.querySelector(`dialog.calculator[open] #${id}`).value === text
        || !!document.getElementById('warning'), id, text).catch(() => {});
}
const typeByKeys = (p, id, text) => type(p, id, text, { byKeys: true });

// Focuses a control of the open calculator, without a click's other effects.
const focus = (p, id) => p.focus(`dialog.calculator[open] #${id}`);

// A caption written from outside, to see that no handler writes it again.
const mark = (p, id, text) => p.evaluate((id, text) => {
    const e = document.querySelector(`dialog.calculator[open] #${id}`);
    (e.querySelector('.t') ?? e).textContent = text;
}, id, text);

// Opens a calculator from the menu, or closes it and opens it again: a new
// window from its table, over the module's stored values.
const opened = new WeakSet();
async function reopen(p, className, button) {
    if (opened.has(p))
        await click(p, 'cmdesci');
    await p.open(className, button);
    opened.add(p);
}

// --- The tables of the desktop suites. ---

const kEnglish = 'en-US';

// Per engine, the calculators' groups run at once, each in its own browser;
// the rows of a group one after the other.
for (const engine of engines) describe(engine, { concurrency: true }, () => {
    describe('frmdB', () => {
        const open = (p) => reopen(p, 'frmdB', 'Command1');
        const kCompact = [518, 300];
        const kExtended = [518, 420];
        const kExample = ['Label3', 'Label4', 'lbldbesempio', 'Label5', 'txtvoltesempio', 'Label6', 'Label7', 'Label9',
                          'Label8', 'Label10', 'Shape1'];
        const kModeViews = [
            // mode, shown: lblinput2 txtinput2 lbloutput2 lblout2 lblvariazione, captions: lblinput1 lblinput2 lbloutput1 lbloutput2
            [0, [false, false, true, true, false], ['DECIBEL', null, 'RAPPORTO  in TENSIONE', 'RAPPORTO in POTENZA']],
            [1, [true, true, false, false, false], ['TENSIONE ENTRATA', 'TENSIONE USCITA', 'DECIBEL', null]],
            [2, [true, true, false, false, false], ['POTENZA ENTRATA', 'POTENZA USCITA', 'DECIBEL', null]],
        ];
        const kViewShown = ['lblinput2', 'txtinput2', 'lbloutput2', 'lblout2', 'lblvariazione'];
        const kViewCaptions = ['lblinput1', 'lblinput2', 'lbloutput1', 'lbloutput2'];

        test('opens compact in mode 0; each mode shows its entries and captions, compact again', () => withPage({ engine, lang: kEnglish }, async (p) => {
            await open(p);
            assert.equal(await p.focused(), 'Option1_0');
            assert.deepEqual(await checked(p, ['Option1_0', 'Option1_1', 'Option1_2']), [true, false, false]);
            assert.deepEqual((await clientArea(p)).size, kCompact);
            assert.deepEqual(await visibility(p, kViewShown), kModeViews[0][1]);
            assert.deepEqual(await p.captions('lblinput1', 'lbloutput1', 'lbloutput2'), ['DECIBEL', 'RAPPORTO  in TENSIONE', 'RAPPORTO in POTENZA']);
            assert.deepEqual(await p.captions('lblout1', 'lblout2', 'lbldbesempio', 'Label9', 'Label10'), ['', '', '', '', '']);
            // The example lies below the compact window's edge, out of sight.
            assert.deepEqual(await inSight(p, kExample), kExample.map(() => false));
            assert.deepEqual(await inSight(p, ['txtinput1', 'cmdcalcola', 'cmdesci', 'Label11']), [true, true, true, true]);
            assert.deepEqual(await p.captions('Label11', 'Label8', 'Label7', 'Label5', 'Label3'),
                             [" dopo l'inserimento cliccare su CALCOLA  --->", ' in attenuazione  : ', 'in guadagno  : ',
                              'se si applica in ingresso una tensione di  :', '  Facciamo un esempio ']);
            assert.equal(await legend(p, 'Frame1'), ' Opzioni di calcolo ');
            assert.deepEqual(await toolTips(p, ['txtinput1', 'txtinput2', 'txtvoltesempio']),
                             ['inserire i dati e cliccare "Calcola"', 'inserire i dati e cliccare "Calcola"',
                              "IL CALCOLO E'  INDIPENDENTE DALL'UNITA' DI MISURA"]);
            assert.deepEqual(await places(p, ['txtinput1', 'Option1_0', 'cmdcalcola']),
                             [[16, 224, 81, 25], [56, 24, 409, 13], [304, 256, 89, 33]]);

            // The tab stops while the example is out of sight and the second
            // entry hidden: one stop for the options, the example's box last.
            assert.deepEqual(await tabWalk(p, 5), ['txtinput1', 'cmdcalcola', 'cmdesci', 'txtvoltesempio', 'Option1_0']);
            await click(p, 'Option1_1');
            assert.deepEqual(await tabWalk(p, 6), ['txtinput1', 'txtinput2', 'cmdcalcola', 'cmdesci', 'txtvoltesempio', 'Option1_1']);
            assert.deepEqual(await tabWalk(p, 2, true), ['txtvoltesempio', 'cmdesci']);
            await click(p, 'Option1_0');

            // Enter in an entry clicks no button.
            await type(p, 'txtinput1', '20');
            await p.press('Enter');
            assert.equal(await p.caption('lblout1'), '');
            await click(p, 'cmdcalcola');
            await extended(p);
            assert.deepEqual((await clientArea(p)).size, kExtended);
            assert.deepEqual(await inSight(p, kExample), kExample.map(() => true));
            for (const [mode, shown, captions] of [...kModeViews.slice(1), kModeViews[0]]) {
                const before = await p.captions(...kViewCaptions);
                await click(p, `Option1_${mode}`);
                assert.deepEqual((await clientArea(p)).size, kCompact, `mode ${mode}: compact`);
                assert.deepEqual(await inSight(p, kExample), kExample.map(() => false), `mode ${mode}: the example out of sight`);
                assert.deepEqual(await visibility(p, kViewShown), shown, `mode ${mode}`);
                assert.deepEqual(await p.captions(...kViewCaptions), captions.map((c, i) => c ?? before[i]), `mode ${mode}`);
                // A switch keeps the results and the entry.
                assert.deepEqual(await p.captions('lblout1', 'lblout2'), ['10.', '100.']);
                assert.equal(await p.value('txtinput1'), '20');
                assert.equal(await p.focused(), `Option1_${mode}`);
            }
        }));

        // entry, lblout1, lblout2, lbldbesempio, warning, extended; a new window each ('' where it starts empty).
        const kMode0 = [
            ['', '1.', '1.', '0', null, true],
            ['3', '1.413', '1.995', '3', null, true],
            ['10', '3.162', '10.', '10', null, true],
            ['70', '3,162.278', '10,000,000.', '70', null, true],
            ['70,5', '3,162.278', '10,000,000.', '70', null, true],
            ['70.01', '', '', '70.01', 'MASSIMO DB CALCOLABILE = 70', true],
            ['-3', '', '', '', 'SOLO VALORI POSITIVI', false],
        ];
        test('mode 0: ratios, refusals, the example\'s dB and the window\'s height', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [entry, lblout1, lblout2, lbldbesempio, warning, extended] of kMode0) {
                await open(p);
                await type(p, 'txtinput1', entry);
                await click(p, 'cmdcalcola');
                if (warning) {
                    // The warning is up before the window grows and the dB is written.
                    const shown = await p.warning();
                    assert.deepEqual([shown.text, shown.title], [warning, 'MESSAGGIO DI ERRORE'], entry);
                    assert.deepEqual((await clientArea(p)).size, kCompact, `${entry}: compact under the warning`);
                    assert.equal(await p.caption('lbldbesempio'), '', `${entry}: no dB under the warning`);
                    await p.ok();
                    assert.equal(await p.focused(), 'txtinput1', entry);
                } else {
                    await p.noWarning();
                    assert.equal(await p.focused(), 'cmdcalcola', entry);
                }
                await expectCaptions(p, ['lblout1', 'lblout2', 'lbldbesempio'], [lblout1, lblout2, lbldbesempio], entry);
                assert.deepEqual((await clientArea(p)).size, extended ? kExtended : kCompact, entry);
                assert.equal((await inSight(p, ['txtvoltesempio']))[0], extended, entry);
            }
            // A refusal over 70 keeps the ratios of 20 dB, shown and stored.
            await open(p);
            await type(p, 'txtinput1', '20');
            await click(p, 'cmdcalcola');
            await click(p, 'Option1_1');
            await click(p, 'Option1_0');
            assert.deepEqual((await clientArea(p)).size, kCompact);
            await type(p, 'txtinput1', '70.01');
            await click(p, 'cmdcalcola');
            assert.equal(await p.expectWarning('MASSIMO DB CALCOLABILE = 70', 'MESSAGGIO DI ERRORE'), 'txtinput1');
            await expectCaptions(p, ['lblout1', 'lblout2', 'lbldbesempio'], ['10.', '100.', '70.01']);
            assert.deepEqual((await clientArea(p)).size, kExtended);
            await typeByKeys(p, 'txtvoltesempio', '2');
            assert.equal(await p.caption('Label9'), '20.');
        }));

        // mode, entries, lblout1, lblvariazione, warning; a new window each.
        const kModes12 = [
            [1, ['10', '1'], '20.', 'DB di ATTENUAZIONE', null],
            [1, ['1', '10'], '20.', 'DB di GUADAGNO', null],
            [1, ['5', '5'], '0.', 'DB di GUADAGNO', null],
            [1, ['1', '1000'], '60.', 'DB di GUADAGNO', null],
            [2, ['1', '2'], '3.01', 'DB di GUADAGNO', null],
            [2, ['100', '1'], '20.', 'DB di ATTENUAZIONE', null],
            [2, ['5', ''], '', '', 'SOLO VALORI POSITIVI'],
            [1, ['0', '5'], '', '', 'SOLO VALORI POSITIVI'],
            [2, ['-1', '-1'], '', '', 'SOLO VALORI POSITIVI'],
            [1, ['1e-200', '1e-200'], '', '', 'SOLO VALORI POSITIVI'],
            [2, ['1e999', '1e999'], '', '', 'VALORE NON CALCOLABILE'],
        ];
        test('modes 1 and 2: decibels, gain or attenuation, refusals', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [mode, [first, second], lblout1, lblvariazione, warning] of kModes12) {
                const row = `mode ${mode}: ${first} and ${second}`;
                await open(p);
                await click(p, `Option1_${mode}`);
                await type(p, 'txtinput1', first);
                await type(p, 'txtinput2', second);
                await click(p, 'cmdcalcola');
                if (warning)
                    assert.equal(await p.expectWarning(warning, 'MESSAGGIO DI ERRORE'), 'txtinput1', row);
                else
                    await p.noWarning();
                await expectCaptions(p, ['lblout1', 'lblvariazione'], [lblout1, lblvariazione], row);
                assert.deepEqual(await visibility(p, ['lblvariazione']), [lblvariazione !== ''], row);
                assert.deepEqual((await clientArea(p)).size, kCompact, row);
            }
            // A refusal keeps the last result and its direction, shown; the
            // focus goes to the first entry also for a bad second one.
            await open(p);
            await click(p, 'Option1_1');
            await type(p, 'txtinput1', '10');
            await type(p, 'txtinput2', '1');
            await click(p, 'cmdcalcola');
            await type(p, 'txtinput2', '');
            await click(p, 'cmdcalcola');
            assert.equal(await p.expectWarning('SOLO VALORI POSITIVI', 'MESSAGGIO DI ERRORE'), 'txtinput1');
            await expectCaptions(p, ['lblout1', 'lblvariazione'], ['20.', 'DB di ATTENUAZIONE']);
            assert.deepEqual(await visibility(p, ['lblvariazione']), [true]);
            // A new mode hides the direction until its first result.
            await click(p, 'Option1_2');
            assert.deepEqual(await visibility(p, ['lblvariazione']), [false]);
            await type(p, 'txtinput1', '1');
            await type(p, 'txtinput2', '2');
            await click(p, 'cmdcalcola');
            assert.deepEqual(await visibility(p, ['lblvariazione']), [true]);
            await expectCaptions(p, ['lblout1', 'lblvariazione'], ['3.01', 'DB di GUADAGNO']);
        }));

        test('the example: reached by Tab while out of sight, emptied by each edit of the dB', () => withPage({ engine, lang: kEnglish }, async (p) => {
            await open(p);
            // Tab reaches the example's box behind the compact window's edge;
            // the window does not scroll to it.
            await focus(p, 'cmdesci');
            await p.press('Tab');
            assert.equal(await p.focused(), 'txtvoltesempio');
            assert.deepEqual(await clientArea(p), { size: kCompact, scrolled: 0 });
            assert.deepEqual(await places(p, ['txtinput1']), [[16, 224, 81, 25]]);
            // No ratio yet: the product is 0, the quotient has no value.
            await p.press('5');
            await p.noWarning();
            assert.deepEqual(await p.captions('Label9', 'Label10'), ['0.', '']);

            // ratio of (dB), voltage, Label9, Label10
            for (const [decibels, voltage, label9, label10] of [['20', '1', '10.', '0.1'], ['20', '-1', '-10.', '-0.1'],
                                                                 ['70', '1000', '3,162,278.', '0.316']]) {
                await type(p, 'txtinput1', decibels);
                await click(p, 'cmdcalcola');
                await extended(p);
                await typeByKeys(p, 'txtvoltesempio', voltage);
                await expectCaptions(p, ['Label9', 'Label10'], [label9, label10], `${decibels} dB, ${voltage}`);
            }
            // Editing the dB empties the example's box, which computes the
            // example again with 0 (its change handler runs on that write).
            await type(p, 'txtinput1', '20');
            await click(p, 'cmdcalcola');
            await extended(p);
            await typeByKeys(p, 'txtvoltesempio', '5');
            await expectCaptions(p, ['Label9', 'Label10', 'lbldbesempio'], ['50.', '0.5', '20']);
            await focus(p, 'txtinput1');
            await p.press('End');
            await p.press('Backspace');
            assert.equal(await p.value('txtvoltesempio'), '');
            assert.deepEqual(await p.captions('lbldbesempio', 'Label9', 'Label10'), ['', '0.', '0.']);
            // With the example's box already empty, nothing more runs.
            await mark(p, 'Label9', 'kept');
            await p.press('1');
            assert.equal(await p.caption('Label9'), 'kept');
            await p.noWarning();
        }));
    });

    describe('the narrow column', () => {
        // What a window shows and hides, on a phone's width: the column
        // leaves out what the window's geometry puts out of sight.
        test('each calculator shows and hides as on the desktop', () => withPage({ engine, lang: kEnglish, viewport: kNarrow }, async (p) => {
            const example = ['Label4', 'lbldbesempio', 'Label5', 'txtvoltesempio', 'Label7', 'Label9', 'Label8', 'Label10'];
            await reopen(p, 'frmdB', 'Command1');
            assert.deepEqual(await visibility(p, [...example, 'txtinput2', 'lblout2', 'lblvariazione']),
                             [...example.map(() => false), false, true, false]);
            await type(p, 'txtinput1', '3');
            await click(p, 'cmdcalcola');
            await extended(p);
            assert.deepEqual(await visibility(p, example), example.map(() => true));
            await typeByKeys(p, 'txtvoltesempio', '1000');
            assert.deepEqual(await p.captions('Label9', 'Label10'), ['1,413.', '707.714']);
            await click(p, 'Option1_1');
            assert.deepEqual(await visibility(p, [...example, 'txtinput2', 'lblout2', 'lblvariazione']),
                             [...example.map(() => false), true, false, false]);
            await type(p, 'txtinput1', '1');
            await type(p, 'txtinput2', '2');
            await click(p, 'cmdcalcola');
            assert.deepEqual(await visibility(p, ['lblout1', 'lblvariazione']), [true, true]);
            await expectCaptions(p, ['lblout1', 'lblvariazione'], ['6.02', 'DB di GUADAGNO']);
            // Over 70 dB: refused, and the example shows all the same.
            await click(p, 'Option1_0');
            await type(p, 'txtinput1', '70.01');
            await click(p, 'cmdcalcola');
            await p.expectWarning('MASSIMO DB CALCOLABILE = 70', 'MESSAGGIO DI ERRORE');
            assert.deepEqual(await visibility(p, example), example.map(() => true));
            assert.equal(await p.caption('lbldbesempio'), '70.01');

            await reopen(p, 'frmdBW', 'Command2');
            assert.deepEqual(await visibility(p, ['Label2']), [false]);
            await click(p, 'Option1_1');
            assert.deepEqual(await visibility(p, ['Label2']), [true]);
            await type(p, 'txtinput', '-31');
            assert.deepEqual(await p.captions('Label5', 'Label6', 'lbloutput2'), ['milliVolt su 50 ohm', 'milliVolt su 75 ohm', 'microWatt']);
            await click(p, 'Option1_2');
            assert.deepEqual(await visibility(p, ['Label2']), [false]);
            assert.deepEqual(await p.captions('Label5', 'Label6'), ['Volt su   50 ohm', 'Volt su   75 ohm']);

            await reopen(p, 'frmdBmicrovolt', 'Command3');
            assert.deepEqual(await visibility(p, ['lbloutput']), [false]);
            await type(p, 'txtin', '2');
            assert.deepEqual(await visibility(p, ['lbloutput', 'lblout']), [true, true]);
            assert.deepEqual(await p.captions('lbloutput', 'lblout'), ['CORRISPONDE A dBmicrovolt : ', '6.02']);
        }));
    });

    describe('frmdBW', () => {
        const open = (p) => reopen(p, 'frmdBW', 'Command2');
        const kResults = ['lblout1', 'lblout2', 'lbl50', 'lbl75'];
        const kUnits = ['lblinput', 'lbloutput1', 'lbloutput2'];
        const kLoads = {
            design: ['VOLT SU   50  OHM', 'VOLT SU    75  OHM'],
            V: ['Volt su   50 ohm', 'Volt su   75 ohm'],
            mV: ['milliVolt su 50 ohm', 'milliVolt su 75 ohm'],
        };
        const loads = (p) => p.captions('Label5', 'Label6');
        const empty = ['', '', '', ''];

        test('opens in the dBW conversion with empty results; its captions and places', () => withPage({ engine }, async (p) => {
            await open(p);
            assert.equal(await p.focused(), 'Option1_0');
            assert.deepEqual(await checked(p, ['Option1_0', 'Option1_1', 'Option1_2']), [true, false, false]);
            assert.deepEqual(await p.captions(...kUnits), ['dBW', 'dBm', 'Watt']);
            assert.deepEqual(await loads(p), kLoads.design);
            assert.deepEqual(await visibility(p, ['Label2']), [false]);
            assert.deepEqual(await p.captions(...kResults), empty);
            assert.equal(await p.value('txtinput'), '');
            assert.deepEqual((await clientArea(p)).size, [523, 279]);
            assert.deepEqual(await ownCaptions(p, 'Label1', 'Label2', 'cmdesci'),
                             ['Il dBWatt (dBW) e il dBmilliwatt (dBm) sono unità di misura di un guadagno o di una attenuazione',
                              'calcolabili da da 1 picoWatt a 100 KiloWatt', 'E S C I']);
            assert.equal(await legend(p, 'Frame1'), ' Opzioni ');
            assert.deepEqual(await optionCaptions(p, ['Option1_0', 'Option1_1', 'Option1_2']), ['Da dBW a Watt', 'Da dBm a Watt', 'Da Watt a dBW']);
            assert.deepEqual(await toolTips(p, ['txtinput']), ['inserisci il valore selezionato']);
            const names = ['cmdesci', 'txtinput', 'Frame1', 'Option1_2', 'Option1_1', 'Option1_0', 'lbl75', 'lbl50', 'lblout2',
                           'lblout1', 'Label6', 'Label5', 'lbloutput2', 'lbloutput1', 'lblinput', 'Label1'];
            assert.deepEqual(await placesOf(p, names), {
                cmdesci: [440, 224, 73, 41], txtinput: [24, 176, 57, 25], Frame1: [8, 48, 505, 41],
                Option1_2: [368, 16, 105, 17], Option1_1: [200, 16, 121, 17], Option1_0: [24, 16, 121, 17],
                lbl75: [432, 176, 81, 25], lbl50: [328, 176, 89, 25], lblout2: [224, 176, 89, 25], lblout1: [120, 176, 89, 25],
                Label6: [432, 128, 65, 25], Label5: [328, 128, 65, 25], lbloutput2: [224, 144, 65, 25],
                lbloutput1: [120, 144, 65, 25], lblinput: [32, 144, 65, 25], Label1: [16, 16, 489, 17],
            });
            // Label2 where it shows, with the dBm conversion.
            await click(p, 'Option1_1');
            assert.deepEqual(await places(p, ['Label2']), [[16, 240, 217, 17]]);
        }));

        // option, entry typed over "1", results, lbloutput2, load captions, warning at the last key; a new window each.
        const kConversions = [
            [0, '', ['30.', '1.', '7.07', '8.66'], 'Watt', 'design', null],
            [0, '3', ['33.', '1.995', '9.99', '12.23'], 'Watt', 'design', null],
            [0, '-35', ['27.', '0.501', '5.', '6.13'], 'Watt', 'design', 'VALORI da:  - 30 a + 50'],
            [0, '-25', ['5.', '0.003', '0.39', '0.47'], 'Watt', 'design', null],
            [1, '30', ['0.', '1.', '7.07107', '8.66025'], 'Watt', 'V', null],
            [1, '-30', ['-60.', '0.000001', '0.00707', '0.00866'], 'Watt', 'V', null],
            [1, '-30.01', ['-60.01', '0.9977', '7.06293', '8.65029'], 'microWatt', 'mV', null],
            [1, '-31', ['-61.', '0.794328', '6.30209', '7.71846'], 'microWatt', 'mV', null],
            [1, '-90.01', ['-120.', '0.000001', '0.00707', '0.00866'], 'microWatt', 'mV', 'VALORI DA: - 90 a + 80'],
            [2, '2', ['3.01', '33.01', '10.', '12.25'], 'dBm', 'design', null],
            [2, '-', empty, 'dBm', 'design', null],
            [2, '100000.001', ['50.', '80.', '2236.07', '2738.61'], 'dBm', 'design', null],
        ];
        test('each conversion key by key: results, units and the load captions', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [option, entry, results, lbloutput2, loadSet, warning] of kConversions) {
                const row = `option ${option}: ${JSON.stringify(entry)}`;
                await open(p);
                if (option)
                    await click(p, `Option1_${option}`);
                await type(p, 'txtinput', '1');
                await type(p, 'txtinput', entry);
                if (warning)
                    assert.equal(await p.expectWarning(warning, 'MESSAGGIO DI AVVISO'), 'txtinput', row);
                else
                    await p.noWarning();
                assert.deepEqual(await p.captions(...kResults), results, row);
                assert.equal(await p.caption('lbloutput2'), lbloutput2, row);
                assert.deepEqual(await loads(p), kLoads[loadSet], row);
                assert.equal(await p.value('txtinput'), entry, row);
            }
        }));

        // option, accepted, refused, message, title; a new window each.
        const kRefusals = [
            [0, '3', '-30.01', 'VALORI da:  - 30 a + 50', 'MESSAGGIO DI AVVISO'],
            [0, '3', '50.000002', 'VALORI da:  - 30 a + 50', 'MESSAGGIO DI AVVISO'],
            [0, '3', '50.000001', null, null],
            [1, '-31', '-90.01', 'VALORI DA: - 90 a + 80', 'MESSAGGIO DI AVVISO'],
            [1, '10', '1e999', 'VALORI DA: - 90 a + 80', 'MESSAGGIO DI AVVISO'],
            [1, '-31', '80.01', 'VALORI DA: - 90 a + 80', 'MESSAGGIO DI AVVISO'],
            [2, '2', '-1', 'NON ESISTONO WATT NEGATIVI', 'MESSAGGIO DI ERRORE'],
            [2, '2', '100000.01', 'VALORE ECCESSIVO', 'MESSAGGIO DI AVVISO'],
            [2, '2', '-1e999', 'NON ESISTONO WATT NEGATIVI', 'MESSAGGIO DI ERRORE'],
            [2, '2', '1e999', 'VALORE ECCESSIVO', 'MESSAGGIO DI AVVISO'],
        ];
        test('a refused entry keeps every caption and sends the focus to the entry', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [option, accepted, refused, message, title] of kRefusals) {
                const row = `option ${option}: ${refused}`;
                await open(p);
                await click(p, `Option1_${option}`);
                await paste(p, 'txtinput', accepted);
                const before = [...await p.captions(...kResults), ...await loads(p), await p.caption('lbloutput2')];
                assert.notEqual(before[0], '', row);
                await focus(p, 'cmdesci');
                await paste(p, 'txtinput', refused);
                if (!message) {
                    // 50.000001 is 50 as a single: accepted.
                    await p.noWarning();
                    assert.deepEqual(await p.captions(...kResults), ['80.', '100000.', '2236.07', '2738.61'], row);
                    continue;
                }
                assert.equal(await p.expectWarning(message, title), 'txtinput', row);
                assert.equal(await p.value('txtinput'), refused, row);
                assert.deepEqual([...await p.captions(...kResults), ...await loads(p), await p.caption('lbloutput2')], before, row);
            }
        }));

        // from, entry, to, results, units, load captions; a new window each.
        const kZeroDbw = ['30.', '1.', '7.07', '8.66'];
        const kZeroDbm = ['-30.', '0.001', '0.22361', '0.27386'];
        const kUnitsOf = [['dBW', 'dBm', 'Watt'], ['dBm', 'dBW', 'Watt'], ['Watt', 'dBW', 'dBm']];
        const kSwitches = [
            [0, '3', 1, kZeroDbm, 'V'],
            [0, '3', 2, empty, 'design'],
            [2, '2', 0, kZeroDbw, 'design'],
            [2, '2', 1, kZeroDbm, 'V'],
            [1, '-31', 2, empty, 'V'],
            [1, '-31', 0, kZeroDbw, 'V'],
            [1, '10', 0, kZeroDbw, 'V'],
        ];
        test('a switch with text in the box converts 0 in the new direction', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [from, entry, to, results, loadSet] of kSwitches) {
                const row = `${from} with ${entry} to ${to}`;
                await open(p);
                if (from)
                    await click(p, `Option1_${from}`);
                await type(p, 'txtinput', entry);
                await click(p, `Option1_${to}`);
                await p.noWarning();
                assert.equal(await p.value('txtinput'), '', row);
                assert.deepEqual(await p.captions(...kResults), results, row);
                assert.deepEqual(await p.captions(...kUnits), kUnitsOf[to], row);
                assert.deepEqual(await loads(p), kLoads[loadSet], row);
                assert.deepEqual(await visibility(p, ['Label2']), [to === 1], row);
                assert.equal(await p.focused(), `Option1_${to}`, row);
            }
        }));

        test('a switch with an empty box keeps the results; millivolts give way; the design captions come back at reopening', () => withPage({ engine, lang: kEnglish }, async (p) => {
            await open(p);
            // Before any conversion: nothing to keep, the design captions stay.
            await click(p, 'Option1_1');
            assert.deepEqual(await p.captions(...kResults), empty);
            assert.deepEqual(await loads(p), kLoads.design);
            assert.deepEqual(await visibility(p, ['Label2']), [true]);
            await click(p, 'Option1_0');
            await type(p, 'txtinput', '3');
            await click(p, 'Option1_1');
            assert.deepEqual(await p.captions(...kResults), kZeroDbm);
            await click(p, 'Option1_2');
            assert.deepEqual(await p.captions(...kResults), kZeroDbm);
            assert.deepEqual(await p.captions(...kUnits), kUnitsOf[2]);
            assert.deepEqual(await visibility(p, ['Label2']), [false]);
            await click(p, 'Option1_0');
            assert.deepEqual(await p.captions(...kResults), kZeroDbm);
            assert.deepEqual(await p.captions(...kUnits), kUnitsOf[0]);
            assert.deepEqual(await loads(p), kLoads.V);

            // Millivolts give way to volts outside the dBm conversion.
            await open(p);
            await click(p, 'Option1_1');
            await type(p, 'txtinput', '-31');
            assert.deepEqual(await loads(p), kLoads.mV);
            assert.equal(await p.caption('lbloutput2'), 'microWatt');
            await click(p, 'Option1_2');
            assert.deepEqual(await p.captions(...kResults), empty);
            assert.deepEqual(await loads(p), kLoads.V);
            assert.equal(await p.caption('lbloutput2'), 'dBm');
            await type(p, 'txtinput', '1');
            assert.deepEqual(await p.captions('lbl50', 'lbl75'), ['7.07', '8.66']);
            assert.deepEqual(await loads(p), kLoads.V);

            // Volt captions stay until the window opens again.
            await open(p);
            await click(p, 'Option1_1');
            await type(p, 'txtinput', '10');
            assert.deepEqual(await loads(p), kLoads.V);
            await click(p, 'Option1_0');
            await type(p, 'txtinput', '3');
            assert.deepEqual(await loads(p), kLoads.V);
            await click(p, 'Option1_1');
            await type(p, 'txtinput', '-31');
            assert.deepEqual(await loads(p), kLoads.mV);
            await open(p);
            assert.deepEqual(await loads(p), kLoads.design);
            assert.deepEqual(await checked(p, ['Option1_0', 'Option1_1', 'Option1_2']), [true, false, false]);
            assert.equal(await p.caption('lbloutput2'), 'Watt');
            assert.deepEqual(await visibility(p, ['Label2']), [false]);
            assert.deepEqual(await p.captions(...kResults), empty);
            assert.equal(await p.value('txtinput'), '');
        }));
    });

    describe('frmdBmicrovolt', () => {
        const open = (p) => reopen(p, 'frmdBmicrovolt', 'Command3');
        const kMicrovolt = ['DIGITARE I microvolt', 'CORRISPONDE A dBmicrovolt : '];
        const kDecibel = ['DIGITARE I dBmicrovolt', 'CORRISPONDE A microvolt'];

        test('opens in the microvolt direction, lbloutput hidden; its captions and places', () => withPage({ engine }, async (p) => {
            await open(p);
            assert.equal(await p.focused(), 'Option1_0');
            assert.deepEqual(await checked(p, ['Option1_0', 'Option1_1']), [true, false]);
            assert.deepEqual(await p.captions('lblinput', 'lbloutput'), kMicrovolt);
            assert.deepEqual(await visibility(p, ['lbloutput']), [false]);
            assert.deepEqual(await p.captions('lblout'), ['']);
            assert.equal(await p.value('txtin'), '');
            assert.deepEqual((await clientArea(p)).size, [410, 256]);
            assert.deepEqual(await ownCaptions(p, 'Label1', 'Label2', 'cmdesci'),
                             ["Il dB microvolt E' UNA UNITA' DI MISURA, USATA IN CAMPO TELEVISIVO, CHE ESPRIME IL GUADAGNO O L' ATTENUAZIONE IN TENSIONE SU DI UN CARICO DA 75 OHM.",
                              'usare il punto del tastierino numerico per i decimali', 'E S C I']);
            assert.equal(await legend(p, 'Frame1'), ' Opzioni di calcolo  ');
            assert.deepEqual(await optionCaptions(p, ['Option1_0', 'Option1_1']), ['da microvolt a dBmicrovolt', 'da dBmicroV a microvolt']);
            const names = ['Label1', 'Frame1', 'Option1_0', 'Option1_1', 'lblinput', 'txtin', 'lblout', 'cmdesci', 'Label2'];
            assert.deepEqual(await placesOf(p, names), {
                Label1: [16, 8, 377, 41], Frame1: [16, 72, 377, 57], Option1_0: [24, 24, 161, 13], Option1_1: [232, 24, 137, 13],
                lblinput: [24, 152, 185, 17], txtin: [224, 144, 89, 25], lblout: [224, 192, 137, 17], cmdesci: [336, 216, 65, 33],
                Label2: [24, 224, 249, 17],
            });
            assert.deepEqual(await tabWalk(p, 3), ['txtin', 'cmdesci', 'Option1_0']);
            assert.deepEqual(await tabWalk(p, 1, true), ['cmdesci']);
            // lbloutput where it shows, from the first change on.
            await type(p, 'txtin', '2');
            assert.deepEqual(await places(p, ['lbloutput']), [[24, 192, 185, 17]]);
        }));

        // direction, entry typed over "7", lblout, warning at the last key; a new window each.
        const kDirections = [
            [0, '', '0', null], [0, '2', '6.02', null], [0, '1000000', '120', null], [0, '0.5', '-6.02', null],
            [0, '1,5', '0', null], [0, '-5', '0', 'NON ESISTONO VALORI NEGATIVI'], [0, '1e999', '1980', 'VALORE NON CALCOLABILE'],
            [1, '', '1', null], [1, '3', '1.41', null], [1, '110', '316227.8', null], [1, '120', '1000000', null],
            [1, '120.01', '1000000', 'dBmicroV max = 120'], [1, '-1', '1', 'NON ESISTONO VALORI NEGATIVI'], [1, 'abc', '1', null],
        ];
        test('both directions key by key: the result and lbloutput after each entry', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [direction, entry, lblout, warning] of kDirections) {
                const row = `direction ${direction}: ${JSON.stringify(entry)}`;
                await open(p);
                if (direction)
                    await click(p, 'Option1_1');
                await type(p, 'txtin', '7');
                await type(p, 'txtin', entry);
                if (warning)
                    assert.equal(await p.expectWarning(warning, 'MESSAGGIO DI ERRORE'), 'txtin', row);
                else
                    await p.noWarning();
                assert.equal(await p.caption('lblout'), lblout, row);
                assert.deepEqual(await visibility(p, ['lbloutput']), [true], row);
                assert.equal(await p.value('txtin'), entry, row);
            }
        }));

        // direction, refused, message, lblout after the warning (60 converted first).
        const kRefusals = [
            [1, '120.01', 'dBmicroV max = 120', '1000'],
            [1, '-1', 'NON ESISTONO VALORI NEGATIVI', '1000'],
            [0, '-5', 'NON ESISTONO VALORI NEGATIVI', '0'],
            [0, '1e999', 'VALORE NON CALCOLABILE', '35.56'],
        ];
        test('a warning comes before any result; the result follows each keystroke', () => withPage({ engine, lang: kEnglish }, async (p) => {
            for (const [direction, refused, message, after] of kRefusals) {
                const row = `direction ${direction}: ${refused}`;
                await open(p);
                await click(p, `Option1_${direction}`);
                await paste(p, 'txtin', '60');
                const before = await p.caption('lblout');
                await focus(p, 'cmdesci');
                await paste(p, 'txtin', refused);
                const shown = await p.warning();
                assert.deepEqual([shown.text, shown.title], [message, 'MESSAGGIO DI ERRORE'], row);
                assert.equal(await p.caption('lblout'), before, `${row}: under the warning`);
                await p.ok();
                assert.equal(await p.focused(), 'txtin', row);
                assert.equal(await p.caption('lblout'), after, row);
                assert.equal(await p.value('txtin'), refused, row);
                assert.deepEqual(await visibility(p, ['lbloutput']), [true], row);
            }
            // direction, keys, lblout after each key ('!' marks the key that warns)
            for (const [direction, keys, trace] of [[1, '120.5', ['1.12', '3.98', '1000000', '1000000', '!dBmicroV max = 120 over 1000000']],
                                                   [0, '-5', ['0', '!NON ESISTONO VALORI NEGATIVI over 0']]]) {
                await open(p);
                await click(p, `Option1_${direction}`);
                await focus(p, 'txtin');
                const seen = [];
                for (const key of keys) {
                    await p.press(key);
                    if (trace[seen.length].startsWith('!')) {
                        const shown = await p.warning();
                        seen.push(`!${shown.text} over ${await p.caption('lblout')}`);
                        await p.ok();
                    } else {
                        seen.push(await p.caption('lblout'));
                    }
                }
                assert.deepEqual(seen, trace, keys);
                assert.equal(await p.value('txtin'), keys);
                assert.equal(await p.focused(), 'txtin');
                assert.equal(await p.caption('lblout'), direction ? '1000000' : '0', keys);
            }
        }));

        test('Enter and Esc answer a warning as OK does, the handler goes on after it', () => withPage({ engine, lang: kEnglish }, async (p) => {
            await open(p);
            // The entries change with no key or click in between (as when the
            // browser fills a box in): the second Esc has no user's action
            // before it.
            for (const key of ['Escape', 'Enter', 'Escape', 'Escape', 'Enter']) {
                await paste(p, 'txtin', '60');
                assert.equal(await p.caption('lblout'), '35.56');
                await paste(p, 'txtin', '-5');
                const shown = await p.warning();
                assert.deepEqual([shown.text, shown.focus], ['NON ESISTONO VALORI NEGATIVI', 'warning-ok'], key);
                await p.press(key);
                await p.waitFor(() => !document.getElementById('warning'));
                assert.equal(await p.caption('lblout'), '0', `${key}: the result for 1 µV after the warning`);
                assert.equal(await p.focused(), 'txtin', key);
                assert.equal(await p.evaluate(() => !!document.querySelector('dialog#frmdBmicrovolt[open]')), true,
                             `${key}: the calculator stays open`);
            }
        }));

        test('lbloutput shows from the first change on, a refused one too; switching empties the box', () => withPage({ engine, lang: kEnglish }, async (p) => {
            // A first change that is refused still shows lbloutput.
            await open(p);
            await click(p, 'Option1_1');
            assert.deepEqual(await visibility(p, ['lbloutput']), [false]);
            await paste(p, 'txtin', '130');
            await p.expectWarning('dBmicroV max = 120', 'MESSAGGIO DI ERRORE');
            assert.deepEqual(await visibility(p, ['lbloutput']), [true]);
            assert.deepEqual(await p.captions('lbloutput', 'lblout'), ['CORRISPONDE A microvolt', '']);

            // With text in the box, a switch converts 0 in the new direction.
            await open(p);
            await type(p, 'txtin', '10');
            await click(p, 'Option1_1');
            await p.noWarning();
            assert.equal(await p.value('txtin'), '');
            assert.deepEqual(await p.captions('lblout', 'lblinput', 'lbloutput'), ['1', ...kDecibel]);
            assert.equal(await p.focused(), 'Option1_1');
            await type(p, 'txtin', '60');
            assert.equal(await p.caption('lblout'), '1000');
            await click(p, 'Option1_0');
            assert.equal(await p.value('txtin'), '');
            assert.deepEqual(await p.captions('lblout', 'lblinput', 'lbloutput'), ['0', ...kMicrovolt]);
            assert.deepEqual(await visibility(p, ['lbloutput']), [true]);
            assert.equal(await p.focused(), 'Option1_0');

            // With an empty box, a switch computes nothing and hides nothing.
            await open(p);
            await click(p, 'Option1_1');
            await click(p, 'Option1_0');
            assert.deepEqual(await visibility(p, ['lbloutput']), [false]);
            assert.equal(await p.caption('lblout'), '');
            await type(p, 'txtin', '2');
            await p.press('Backspace');
            await mark(p, 'lblout', 'kept');
            await click(p, 'Option1_1');
            assert.deepEqual(await p.captions('lblout', 'lblinput'), ['kept', kDecibel[0]]);
            assert.deepEqual(await visibility(p, ['lbloutput']), [true]);

            // A new window starts from its table.
            await type(p, 'txtin', '60');
            await open(p);
            assert.deepEqual(await checked(p, ['Option1_0', 'Option1_1']), [true, false]);
            assert.equal(await p.focused(), 'Option1_0');
            assert.deepEqual(await p.captions('lblinput', 'lblout'), [kMicrovolt[0], '']);
            assert.deepEqual(await visibility(p, ['lbloutput']), [false]);
            assert.equal(await p.value('txtin'), '');
        }));
    });

    describe('frmERP', () => {
        const open = (p) => reopen(p, 'frmERP', 'Command4');
        const kBoxes = ['txtfrequenza', 'txtW', 'txtlunghezza', 'txtnr', 'txtguadagno'];
        const kCables = ['Option1_0', 'Option1_1', 'Option1_2', 'Option1_3', 'Option1_4'];
        const erp = (n) => `POTENZA IRRADIATA  ${n} Watt`;
        const loss = (n) => `PERDITA TOT. DELLA LINEA  ${n} dB`;
        async function calculate(p, entries, cable = 0) {
            for (let i = 0; i < kBoxes.length; ++i)
                await type(p, kBoxes[i], entries[i]);
            await click(p, kCables[cable]);
            await click(p, 'cmdcalcola');
        }

        test('opens with the first cable and empty boxes; its captions, tool tips and places', () => withPage({ engine }, async (p) => {
            await open(p);
            assert.equal(await p.focused(), 'Option1_0');
            assert.deepEqual(await checked(p, kCables), [true, false, false, false, false]);
            assert.deepEqual(await Promise.all(kBoxes.map((b) => p.value(b))), ['', '', '', '', '']);
            assert.deepEqual(await p.captions('lblerp', 'lblpt'), ['', '']);
            assert.deepEqual((await clientArea(p)).size, [465, 335]);
            assert.deepEqual(await ownCaptions(p, 'Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Label6', 'Label7', 'cmdcalcola', 'cmdesci'), [
                "LA POTENZA EFFETTIVA IRRADIATA E' FUNZIONE DELLA POTENZA DEL TX, DELLA FREQUENZA,  DELLA LUNGHEZZA  E  QUALITA' DELLA LINEA,   DELLE PERDITE COMPLESSIVE E DEL GUADAGNO DELL'ANTENNA - VIENE DENOMINATA \" E R P \"",
                'FREQUENZA in MHz', "POTENZA D' USCITA TX in Watt", 'LUNGHEZZA DEL COAX in mt', 'NR. DEI CONNETTORI USATI',
                "GUADAGNO ISO DELL'ANTENNA in dB (dipolo 1/2 onda =  + 2.1 dB dipolo ISO)",
                'I RISULTATI SONO OVVIAMENTE TEORICI ED INDICATIVI', 'CALCOLA', 'E S C I']);
            assert.equal(await legend(p, 'Frame1'), ' Tipi di cavo ');
            assert.deepEqual(await optionCaptions(p, kCables), ['RG 58', 'RG 8 - 213', 'TV 6.8 mm', 'RG 217', 'RG 62']);
            const adapt = 'IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE';
            assert.deepEqual(await toolTips(p, ['Frame1', ...kBoxes]),
                             [`NATURALMENTE ${adapt}`, '', 'POTENZA MEDIA AL WATTMETRO', '', '', "guadagno dell'ant. rispetto al dipolo isotropico"]);
            assert.deepEqual(await toolTips(p, kCables),
                             ['', '', adapt, '', adapt]);
            const names = ['Label1', 'Label6', 'Frame1', ...kCables, ...kBoxes, 'cmdcalcola', 'cmdesci', 'lblerp', 'lblpt', 'Label7'];
            // The desktop's rounding: edge by edge, halves away from 0.
            const px = (v) => Math.round(v / 15);
            const twips = (l, t, w, h) => [px(l), px(t), px(l + w) - px(l), px(t + h) - px(t)];
            assert.deepEqual(await placesOf(p, names), {
                Label1: twips(240, 240, 6495, 615), Label6: twips(240, 3120, 3015, 495), Frame1: twips(4800, 1080, 1575, 2295),
                Option1_0: twips(240, 360, 855, 355), Option1_1: twips(240, 720, 1215, 255), Option1_2: twips(240, 1080, 1095, 255),
                Option1_3: twips(240, 1440, 1095, 255), Option1_4: twips(240, 1800, 1095, 255),
                txtfrequenza: [224, 72, 49, 25], txtW: twips(3360, 1560, 735, 375), txtlunghezza: twips(3360, 2040, 735, 375),
                txtnr: twips(3360, 2520, 735, 375), txtguadagno: twips(3360, 3000, 735, 375),
                cmdcalcola: twips(5760, 3600, 975, 495), cmdesci: twips(5760, 4320, 975, 495),
                lblerp: twips(240, 3720, 4335, 255), lblpt: twips(240, 4200, 4455, 255), Label7: twips(240, 4560, 4455, 255),
            });
            // The cables are one tab stop, the selected one; RG 217 and RG 62
            // come after cmdesci, so the stop of the cables is where it was.
            await focus(p, 'Option1_0');
            assert.deepEqual(await tabWalk(p, 8), [...kBoxes, 'cmdcalcola', 'cmdesci', 'Option1_0']);
            await click(p, 'Option1_3');
            assert.deepEqual(await tabWalk(p, 1), ['txtfrequenza']);
            assert.deepEqual(await tabWalk(p, 3, true), ['Option1_3', 'cmdesci', 'cmdcalcola']);
        }));

        test('only CALCOLA changes what is shown; refusals change no caption; the focus after each', () => withPage({ engine, lang: kEnglish }, async (p) => {
            await open(p);
            await calculate(p, ['145', '100', '20', '2', '6']);
            await expectCaptions(p, ['lblerp', 'lblpt'], [erp('118.58'), loss('5.26')]);
            assert.equal(await p.focused(), 'cmdcalcola');
            // Another cable and other entries show nothing until CALCOLA.
            await click(p, 'Option1_4');
            for (const [box, entry] of [['txtfrequenza', '150'], ['txtW', '25'], ['txtlunghezza', '12'], ['txtguadagno', '5']])
                await type(p, box, entry);
            assert.deepEqual(await p.captions('lblerp', 'lblpt'), [erp('118.58'), loss('5.26')]);
            await click(p, 'cmdcalcola');
            await expectCaptions(p, ['lblerp', 'lblpt'], [erp('51.75'), loss('1.84')]);

            // entries, message (null: the handler ends without a word), title; after an RG 62 calculation
            for (const [entries, message, title] of [
                [['145', '100', '20', '2', '0'], 'MANCANO DATI', 'MESSAGGIO DI ERRORE'],
                [['145', '100', '20', '', '6'], 'MANCANO DATI', 'MESSAGGIO DI ERRORE'],
                [['145', 'abc', '20', '2', '6'], 'MANCANO DATI', 'MESSAGGIO DI ERRORE'],
                [['145', '100', '20', '2', '-3'], null, null],
                [['3200.5', '100', '20', '2', '6'], 'FREQUENZA ECCESSIVA', 'AVVVERTIMENTO'],
                [['145', '100', '20', '2', '4000'], 'VALORE NON CALCOLABILE', 'MESSAGGIO DI ERRORE'],
            ]) {
                const row = entries.join(' ');
                await open(p);
                await calculate(p, ['150', '25', '12', '2', '5'], 4);
                await expectCaptions(p, ['lblerp', 'lblpt'], [erp('51.75'), loss('1.84')], row);
                await calculate(p, entries, 0);
                if (message) {
                    assert.equal(await p.expectWarning(message, title), 'txtfrequenza', row);
                } else {
                    await p.noWarning();
                    assert.equal(await p.focused(), 'cmdcalcola', row);
                }
                assert.deepEqual(await p.captions('lblerp', 'lblpt'), [erp('51.75'), loss('1.84')], row);
            }

            // Above 3000 up to 3200 MHz: the highest band of the table, no warning.
            await calculate(p, ['3200', '100', '20', '2', '6']);
            await p.noWarning();
            await expectCaptions(p, ['lblerp', 'lblpt'], [erp('0.1'), loss('36.2')]);

            // A new window starts empty with the first cable; a frequency the
            // table lacks still warns and writes nothing.
            await open(p);
            assert.deepEqual(await checked(p, kCables), [true, false, false, false, false]);
            assert.deepEqual(await p.captions('lblerp', 'lblpt'), ['', '']);
            assert.equal(await p.value('txtfrequenza'), '');
            await calculate(p, ['3200.5', '100', '20', '2', '6']);
            assert.equal(await p.expectWarning('FREQUENZA ECCESSIVA', 'AVVVERTIMENTO'), 'txtfrequenza');
            await expectCaptions(p, ['lblerp', 'lblpt'], ['', '']);
        }));
    });
});
