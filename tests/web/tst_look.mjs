// SPDX-License-Identifier: MIT
// The page's two other looks in each browser engine that can be asked for
// them (tests/web/browsers.mjs, canAsk): the high-contrast look of the
// tables while the browser asks for more contrast, checked by axe-core's
// contrast rules (WCAG's 4.5 and 7 to 1) in every window, opened, after a
// result and with a warning; and forced colours, white on black and black
// on white, where the menu's title must be drawn in the system's colours and
// every edge, frame, title bar, selected option and focus ring must still
// show, measured from the screenshot's pixels. A change of the look while a
// calculator is open (Chromium, the one engine that can change it then)
// restyles it and keeps what it holds. Screenshots of every window in the
// high-contrast look and under the dark forced colours go to
// QUIRSEL_SCREENSHOTS/<engine>/<window>-more-contrast.png and -forced-dark.png.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { createRequire } from 'node:module';
import { describe, test } from 'node:test';
import { canAsk, engines, withPage } from './browsers.mjs';
import { contrastRatio, siteDir } from './lib.mjs';

const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const tables = JSON.parse(await readFile(path.join(siteDir, 'layouts.json'), 'utf8'));

// Each calculator: the menu button, entries that give a result (then a
// click of cmdcalcola where it has one) and entries that raise a warning.
const kCalculators = [
    ['frmdB', 'Command1', [['txtinput1', '3']], true, [['txtinput1', '-3']]],
    ['frmdBW', 'Command2', [['txtinput', '3']], false, [['txtinput', '-35']]],
    ['frmdBmicrovolt', 'Command3', [['txtin', '2']], false, [['txtin', '1e999']]],
    ['frmERP', 'Command4', [['txtfrequenza', '145'], ['txtW', '100'], ['txtlunghezza', '20'], ['txtnr', '2'],
                            ['txtguadagno', '6']], true, [['txtfrequenza', '3200.5']]],
];
async function enter(p, entries, calculate) {
    for (const [id, text] of entries)
        await p.type(id, text);
    if (calculate)
        await p.click('cmdcalcola');
}

// A colour of the computed style, "rgb(r, g, b)" or "rgba(...)", as [r, g, b].
const rgb = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
const hex = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
const distance = (x, y) => Math.max(...x.map((v, i) => Math.abs(v - y[i])));

// The system colours of the page's browser, by their keywords.
const systemColours = (p) => p.evaluate(() => {
    const probe = document.createElement('span');
    probe.style.setProperty('forced-color-adjust', 'none');
    document.body.append(probe);
    const out = {};
    for (const k of ['CanvasText', 'Canvas', 'GrayText', 'ButtonText', 'ButtonFace']) {
        probe.style.color = k;
        out[k] = getComputedStyle(probe).color;
    }
    probe.remove();
    return out;
});

for (const engine of engines) {
    describe(engine, { concurrency: true }, () => {
        if (canAsk(engine, 'more-contrast'))
            moreContrast(engine);
        for (const look of ['forced-dark', 'forced-light']) {
            if (canAsk(engine, look))
                forcedColours(engine, look);
        }
        if (engine === 'chromium')
            changes(engine);
    });
}

function moreContrast(engine) {
    test('more contrast: no contrast violation of axe in any window, opened, after a result, with a warning', () => withPage({ engine, look: 'more-contrast' }, async (p) => {
        assert.equal(await p.evaluate(() => document.documentElement.dataset.look), 'high-contrast');
        await p.addScript(axeSource);
        // WCAG 2.2's 1.4.3 (4.5 to 1) and 1.4.6 (7 to 1), on every text of
        // what `selector` names.
        const axe = (selector, when) => p.evaluate(async (s) => {
            const result = await window.axe.run(document.querySelector(s),
                                                { runOnly: ['color-contrast', 'color-contrast-enhanced'] });
            return result.violations.flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')} ${n.any.map((a) => a.message).join(' ')}`));
        }, selector).then((violations) => assert.deepEqual(violations, [], when));
        await axe('#Form1', 'the menu');
        await p.shot('Form1-more-contrast');
        for (const [name, button, entries, calculate, wrong] of kCalculators) {
            await p.open(name, button);
            const dialog = `dialog#${name}`;
            await axe(dialog, `${name} opened`);
            await enter(p, entries, calculate);
            await p.noWarning();
            if (name === 'frmdB')
                await p.type('txtvoltesempio', '2');
            await axe(dialog, `${name} after a result`);
            await p.shot(`${name}-more-contrast`);
            await enter(p, wrong, calculate);
            await p.warning();
            await axe('dialog#warning', `${name}: its warning`);
            await axe(dialog, `${name} under its warning`);
            if (name === 'frmdB')
                await p.shot('warning-more-contrast');
            await p.ok();
            await p.click('cmdesci');
            await p.waitFor((id) => !document.getElementById(id), name);
        }
    }));
}

// What a window draws, as its pixels show it: each edge of every control
// with a border (entries, buttons, frames, bordered labels, lines,
// rectangles), of the dialog and its title bar, at least 3 to 1 against the
// Canvas colour; `window` names the window's root.
async function edges(p, root, canvas) {
    const boxes = await p.evaluate((r) => {
        const inSight = (e) => {
            const b = e.getBoundingClientRect();
            const area = e.closest('.window')?.getBoundingClientRect() ?? b;
            return e.getClientRects().length > 0 && b.top >= area.top && b.bottom <= area.bottom + 0.5 && b.width > 4;
        };
        const root = document.querySelector(r);
        const list = [...root.querySelectorAll('.entry, .button, fieldset.frame, .label.border, .c.line, .c.rectangle, .titlebar')];
        if (root.tagName === 'DIALOG')
            list.push(root);
        return list.filter(inSight).map((e) => {
            const b = e.getBoundingClientRect();
            return { id: e.id || e.className, top: b.top, left: b.left, width: b.width, height: b.height,
                     filled: e.classList.contains('titlebar') };
        });
    }, root);
    assert.ok(boxes.length >= 3, `${root}: edges to look at`);
    const shot = await p.pixels();
    const faint = [];
    for (const b of boxes) {
        // The top edge's row (a fieldset's lies at its legend's middle: its
        // left edge's column then; a title bar's fill just under its top,
        // above its text), the best contrast along its middle half.
        const rows = b.filled ? [Math.floor(b.top) + 1] : [Math.floor(b.top), Math.floor(b.top) + 1];
        let best = 0;
        for (const y of rows) {
            for (let x = Math.ceil(b.left + b.width / 4); x < b.left + (3 * b.width) / 4; x += 2)
                best = Math.max(best, contrastRatio(shot.at(x, y), canvas));
        }
        if (b.id === 'frame' || /frame/.test(b.id)) {
            for (let y = Math.ceil(b.top + b.height / 2); y < b.top + b.height - 2; y += 2)
                best = Math.max(best, contrastRatio(shot.at(Math.floor(b.left), y), canvas), contrastRatio(shot.at(Math.floor(b.left) + 1, y), canvas));
        }
        if (best < 3)
            faint.push(`${b.id} ${best.toFixed(2)}`);
    }
    assert.deepEqual(faint, [], `${root}: edges at least 3 to 1 on Canvas`);
}

// The pixels of `selector`'s box (and 4 pixels around it) that change when
// the focus comes to it by the keyboard, Tab (Shift+Tab with `back`) from
// `from`: its focus ring; and the best contrast of a changed pixel to what
// it was.
async function focusRing(p, selector, from, back = false) {
    const box = await p.evaluate((s) => {
        const e = document.querySelector(s);
        const b = e.getBoundingClientRect();
        return { id: e.id, left: Math.floor(b.left) - 4, top: Math.floor(b.top) - 4, right: Math.ceil(b.right) + 4,
                 bottom: Math.ceil(b.bottom) + 4 };
    }, selector);
    await p.focus(from);
    const before = await p.pixels();
    await p.press('Tab', 1, back);
    assert.equal(await p.focused(), box.id, `Tab from ${from}`);
    // Headless Firefox never gives its page the window's focus
    // (document.hasFocus() is false): no element there matches :focus, and
    // no ring is drawn, whatever the page's style; the rings are seen in
    // Chromium.
    if (p.engine === 'firefox') {
        assert.equal(await p.evaluate(() => document.hasFocus()), false, 'Firefox\'s page without the window\'s focus');
        return null;
    }
    const after = await p.pixels();
    let changed = 0;
    let best = 0;
    for (let y = box.top; y < box.bottom; ++y) {
        for (let x = box.left; x < box.right; ++x) {
            if (distance(before.at(x, y), after.at(x, y)) > 16) {
                changed += 1;
                best = Math.max(best, contrastRatio(before.at(x, y), after.at(x, y)));
            }
        }
    }
    return { changed, best, perimeter: 2 * (box.right - box.left + box.bottom - box.top) - 32 };
}

function forcedColours(engine, look) {
    test(`forced colours, ${look === 'forced-dark' ? 'white on black' : 'black on white'}: the title in the system's colours, every edge, selected option and focus ring drawn`, () => withPage({ engine, look }, async (p) => {
        assert.equal(await p.evaluate(() => document.documentElement.dataset.look), 'forced');
        const system = await systemColours(p);
        const canvas = rgb(system.Canvas);
        const ink = rgb(system.CanvasText);
        assert.ok(contrastRatio(canvas, ink) >= 7, `${system.CanvasText} on ${system.Canvas}`);
        if (look === 'forced-dark')
            assert.ok(contrastRatio(canvas, [0, 0, 0]) < 1.5, `a dark Canvas, ${system.Canvas}`);
        // The title: every pixel of its canvas is Canvas, CanvasText or
        // GrayText, or a blend of them (the glyphs' edges, where a copy's
        // edge lies over a layer's); much of it ink, none of it the classic
        // look's colours.
        const title = await p.evaluate(() => {
            const c = document.getElementById('Form1-title');
            const { data } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
            return Array.from(data);
        });
        const grey = rgb(system.GrayText);
        const blends = [];
        for (let u = 0; u <= 32; ++u) {
            for (let v = 0; u + v <= 32; ++v)
                blends.push(canvas.map((c, i) => (c * (32 - u - v) + ink[i] * u + grey[i] * v) / 32));
        }
        const blended = (px) => Math.min(...blends.map((b) => distance(px, b)));
        let off = 0, inked = 0, opaque = 0;
        const classic = tables.menuTitle.copies.map((c) => hex(c.color));
        for (let i = 0; i < title.length; i += 4) {
            const px = title.slice(i, i + 3);
            opaque += title[i + 3] === 255 ? 1 : 0;
            // (The many layers' edges, each blended over the last, stray by
            // a few levels of rounding from the exact blends.)
            if (blended(px) > 12 || classic.some((c) => distance(c, px) < 8 && distance(c, canvas) > 8))
                off += 1;
            if (distance(px, canvas) > 16)
                inked += 1;
        }
        assert.equal(opaque, title.length / 4, 'the title\'s canvas is filled with Canvas');
        assert.equal(off, 0, 'pixels of the title in colours other than the system\'s');
        assert.ok(inked > title.length / 4 / 20, `the title is drawn (${inked} pixels of ink)`);
        // On the menu: its edges, and its buttons' focus ring.
        await edges(p, '#Form1', canvas);
        const ring = await focusRing(p, '#Form1 #Command2', '#Form1 #Command1');
        assert.ok(!ring || (ring.changed >= ring.perimeter / 2 && ring.best >= 3), `Command2's focus ring: ${JSON.stringify(ring)}`);
        if (look === 'forced-dark')
            await p.shot('Form1-forced-dark');
        for (const [name, button, entries, calculate, wrong] of kCalculators) {
            await p.open(name, button);
            const dialog = `dialog#${name}`;
            await enter(p, entries, calculate);
            await edges(p, dialog, canvas);
            // The selected option shows: its radio differs from an unselected one.
            const radios = await p.evaluate((d) => [...document.querySelectorAll(`${d} input[type=radio]`)]
                .filter((r) => r.getClientRects().length > 0).slice(0, 2).map((r) => {
                    const b = r.getBoundingClientRect();
                    return { checked: r.checked, left: Math.round(b.left), top: Math.round(b.top), size: Math.round(b.width) };
                }), dialog);
            assert.deepEqual(radios.map((r) => r.checked), [true, false], `${name}: the first option selected`);
            const shot = await p.pixels();
            let differs = 0;
            for (let y = 0; y < radios[0].size; ++y) {
                for (let x = 0; x < radios[0].size; ++x) {
                    const [a, b] = radios.map((r) => shot.at(r.left + x, r.top + y));
                    differs += contrastRatio(a, b) >= 3 ? 1 : 0;
                }
            }
            assert.ok(differs >= 9, `${name}: the selected option's radio stands out (${differs} pixels)`);
            // The focus rings of the first entry (Tab from the selected
            // option) and of the option (Shift+Tab back).
            const entry = await focusRing(p, `${dialog} #${entries[0][0]}`, `${dialog} #Option1_0`);
            assert.ok(!entry || (entry.changed >= entry.perimeter / 3 && entry.best >= 3), `${name}: the entry's focus ring ${JSON.stringify(entry)}`);
            const option = await focusRing(p, `${dialog} #Option1_0`, `${dialog} #${entries[0][0]}`, true);
            assert.ok(!option || (option.changed >= option.perimeter / 3 && option.best >= 3), `${name}: the option's focus ring ${JSON.stringify(option)}`);
            if (look === 'forced-dark')
                await p.shot(`${name}-forced-dark`);
            await enter(p, wrong, calculate);
            await p.warning();
            await edges(p, 'dialog#warning', canvas);
            if (look === 'forced-dark' && name === 'frmdB')
                await p.shot('warning-forced-dark');
            await p.ok();
            await p.click('cmdesci');
            await p.waitFor((id) => !document.getElementById(id), name);
        }
    }));
}

function changes(engine) {
    test('a change of the look while a calculator is open restyles it at once and keeps its entries, results and focus', () => withPage({ engine, lang: 'en-US' }, async (p) => {
        await p.open('frmdBW', 'Command2');
        await p.type('txtinput', '3');
        const state = () => p.evaluate(() => {
            const style = (id) => getComputedStyle(document.querySelector(`dialog #${id}`));
            const title = document.getElementById('Form1-title');
            const { data } = title.getContext('2d').getImageData(0, 0, title.width, title.height);
            const inks = new Set();
            for (let i = 0; i < data.length; i += 4) {
                if (data[i + 3] === 255)
                    inks.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
            }
            return {
                look: document.documentElement.dataset.look,
                entry: document.querySelector('dialog #txtinput').value,
                results: ['lblout1', 'lblout2', 'lbl50', 'lbl75'].map((id) => document.querySelector(`dialog #${id}`).textContent),
                focus: document.activeElement.id,
                lblout1: style('lblout1').color,
                face: style('frmdBW-client').backgroundColor,
                inks: [...inks],
            };
        });
        const before = await state();
        assert.deepEqual(before.results, ['33.', '1.995', '9.99', '12.23']);
        const window = tables.windows.find((w) => w.className === 'frmdBW');
        const classic = window.controls.find((c) => c.name === 'lblout1').foreground;
        assert.equal(before.lblout1, `rgb(${hex(classic).join(', ')})`);
        const front = tables.menuTitle.copies.at(-1).color;
        assert.ok(before.inks.includes(hex(front).join(',')), 'the title\'s front copy in its classic colour');

        await p.setLook('more-contrast');
        await p.waitFor(() => document.documentElement.dataset.look === 'high-contrast');
        const high = await state();
        const counterpart = tables.highContrast.foreground[classic];
        assert.notEqual(counterpart, classic);
        assert.equal(high.lblout1, `rgb(${hex(counterpart).join(', ')})`);
        assert.equal(high.face, `rgb(${hex(tables.highContrast.background[window.background ?? tables.palette.face]
            ?? tables.highContrast.palette.face).join(', ')})`);
        assert.ok(high.inks.includes(hex(tables.highContrast.foreground[front]).join(',')), 'the title\'s front copy in its counterpart');
        assert.deepEqual([high.entry, high.results, high.focus], [before.entry, before.results, before.focus]);

        await p.setLook('forced-dark');
        await p.waitFor(() => document.documentElement.dataset.look === 'forced');
        const forced = await state();
        const system = await systemColours(p);
        assert.ok(forced.inks.includes(rgb(system.CanvasText).join(',')) && forced.inks.includes(rgb(system.Canvas).join(',')),
                  'the title redrawn in the system\'s colours');
        assert.deepEqual([forced.entry, forced.results, forced.focus], [before.entry, before.results, before.focus]);

        await p.setLook('classic');
        await p.waitFor(() => document.documentElement.dataset.look === 'classic');
        assert.deepEqual(await state(), before, 'the classic look again, as it was');
        // The window still computes.
        await p.type('txtinput', '30');
        assert.equal(await p.caption('lblout1'), '60.');
    }));
}
