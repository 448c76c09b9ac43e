// SPDX-License-Identifier: MIT
// The module the page loads, through its wrapper: the core's results and
// refusals come out as objects with the result structs' member names, in
// the symbols given, and each calculator keeps its stored values across
// calls. QUIRSEL_WEB_MODULE names the wrapper in the build folder.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';

const wrapper = process.env.QUIRSEL_WEB_MODULE;
assert.ok(wrapper, 'QUIRSEL_WEB_MODULE names the module wrapper');
const { loadQuirsel } = await import(wrapper);

const plain = { decimal: '.', grouping: ',' };
const italian = { decimal: ',', grouping: '.' };
const french = { decimal: ',', grouping: '\u202f' };

test('power level: 3 dBW in each set of symbols, with every member of the result', async () => {
    const core = await loadQuirsel();
    const rows = [
        [plain, ['33.', '1.995', '9.99', '12.23']],
        [italian, ['33,', '1,995', '9,99', '12,23']],
        // Symbols that JSON has to escape reach the captions unchanged.
        [{ decimal: '"', grouping: '\\' }, ['33"', '1"995', '9"99', '12"23']],
    ];
    for (const [symbols, [lblout1, lblout2, lbl50, lbl75]] of rows) {
        assert.deepEqual(core.ConvertPowerLevel(0, '3', symbols), {
            warning: null, lblout1, lblout2, lbl50, lbl75, lbloutput2: null, loadCaptions: null,
        });
    }
    assert.deepEqual(core.ConvertPowerLevel(1, '-29.99', plain), {
        warning: null, lblout1: '-59.99', lblout2: '0.000001', lbl50: '0.00707', lbl75: '0.00866',
        lbloutput2: 'Watt', loadCaptions: { Label5: 'Volt su   50 ohm', Label6: 'Volt su   75 ohm' },
    });
});

test('power level: 60 dBW is refused with its notice and no caption', async () => {
    const core = await loadQuirsel();
    assert.deepEqual(core.ConvertPowerLevel(0, '60', plain), {
        warning: { text: 'VALORI da:  - 30 a + 50', title: 'MESSAGGIO DI AVVISO' },
        lblout1: null, lblout2: null, lbl50: null, lbl75: null, lbloutput2: null, loadCaptions: null,
    });
});

test('signal ratio: the example computes with the ratio stored by the previous call', async () => {
    const core = await loadQuirsel();
    assert.deepEqual(core.CalculateSignalRatio(0, '3', '', plain), {
        warning: null, extendedGeometry: true, lblout1: '1.413', lblout2: '1.995', lbldbesempio: '3',
        lblvariazione: null,
    });
    assert.deepEqual(core.CalculateExample('1000', plain), { warning: null, Label9: '1,413.', Label10: '707.714' });
    assert.deepEqual(core.CalculateSignalRatio(0, '-3', '', plain).warning,
                     { text: 'SOLO VALORI POSITIVI', title: 'MESSAGGIO DI ERRORE' });
    // The refusal left the stored ratio as it was.
    assert.deepEqual(core.CalculateExample('10', plain), { warning: null, Label9: '14.13', Label10: '7.077' });
});

test('microvolt level: both directions and the limit of 120 dBµV', async () => {
    const core = await loadQuirsel();
    assert.deepEqual(core.ConvertMicrovoltLevel(0, '2', plain), { warning: null, lblout: '6.02' });
    assert.deepEqual(core.ConvertMicrovoltLevel(1, '120', plain), { warning: null, lblout: '1000000' });
    assert.deepEqual(core.ConvertMicrovoltLevel(1, '120.01', plain),
                     { warning: { text: 'dBmicroV max = 120', title: 'MESSAGGIO DI ERRORE' }, lblout: null });
});

test('radiated power: the worked example on RG 58, and missing data', async () => {
    const core = await loadQuirsel();
    const entries = { frequenza: '145', potenza: '100', lunghezza: '20', connettori: '2', guadagno: '6' };
    assert.deepEqual(core.CalculateRadiatedPower(entries, 0, italian), {
        warning: null, lblerp: 'POTENZA IRRADIATA  118,58 Watt', lblpt: 'PERDITA TOT. DELLA LINEA  5,26 dB',
    });
    assert.deepEqual(core.CalculateRadiatedPower({ ...entries, guadagno: '0' }, 0, plain),
                     { warning: { text: 'MANCANO DATI', title: 'MESSAGGIO DI ERRORE' }, lblerp: null, lblpt: null });
});

test('ParseNumber reads entries as the desktop does, long ones included', async () => {
    const core = await loadQuirsel();
    const rows = [
        ['1 2 3', 123], ['70,5', 70], ['&H1F', 31], ['2e', 2], ['1e999', Infinity], ['-1e999', -Infinity],
        ['0.' + '3'.repeat(100000), 1 / 3], ['abc', 0],
    ];
    for (const [entry, value] of rows)
        assert.equal(core.ParseNumber(entry), value, JSON.stringify(entry.slice(0, 20)));
});

test('FormatByPattern writes doubles and singles in the patterns in use, and only those', async () => {
    const core = await loadQuirsel();
    assert.ok(core.kPatternsInUse.includes('##,##0.######'));
    assert.equal(core.FormatByPattern(1234567.891, '#,##0.##', plain), '1,234,567.89');
    assert.equal(core.FormatByPattern(1234567.891, '#,##0.##', french), '1\u202f234\u202f567,89');
    assert.equal(core.FormatByPattern(16777217, '##0.###', plain), '16777217.');
    assert.equal(core.FormatByPattern(16777217, '##0.###', plain, { single: true }), '16777220.');
    assert.equal(core.FormatByPattern(Infinity, '#0.##', plain), '');
    assert.throws(() => core.FormatByPattern(1, '#0.0', plain), RangeError);
    assert.throws(() => core.FormatByPattern(1, '#0.##', { decimal: ',' }), TypeError);
});

test('the module makes no code at run time', async () => {
    // The page's Content-Security-Policy allows 'wasm-unsafe-eval' only.
    for (const file of ['quirsel-core.js', 'quirsel.js']) {
        const source = await readFile(path.join(path.dirname(wrapper), file), 'utf8');
        assert.doesNotMatch(source, /\beval\s*\(|\bnew\s+Function\b|\bFunction\s*\(/, file);
    }
});

test('the layouts and frmdBW\'s view reach the page from the core', async () => {
    const core = await loadQuirsel();
    const layouts = core.LayoutsJson();
    assert.equal(layouts.twipsPerPixel, 15);
    assert.deepEqual(layouts.windows.map((w) => w.className), ['Form1', 'frmdB', 'frmdBW', 'frmdBmicrovolt', 'frmERP']);
    const frmdB = layouts.windows[1];
    assert.deepEqual(frmdB.firstShow, { focus: 'Option1_0', check: 'Option1_0' });
    const entry = frmdB.controls.find((c) => c.name === 'txtinput1');
    assert.deepEqual([entry.kind, entry.left, entry.top, entry.tabIndex], ['entry', 240, 3360, 3]);
    assert.equal(layouts.menuTitle.copies.length, layouts.menuTitle.depth + 1);

    // The view renders what SelectPowerConversion decides, with the captions shown.
    const shown = { Label5: 'V', Label6: 'V' };
    const c = core.SelectPowerConversion(1, shown);
    const view = core.PowerConversionView(1, shown);
    assert.equal(view.geometry, null);
    const update = (name) => view.updates.find((u) => u.name === name);
    assert.equal(update('lblinput').caption, c.lblinput);
    assert.equal(update('lbloutput1').caption, c.lbloutput1);
    assert.equal(update('Label2').visible, c.showLabel2);
    assert.equal(update('Label5')?.caption, c.loadCaptions?.Label5);
    assert.throws(() => core.PowerConversionView(null, shown), RangeError);
});
