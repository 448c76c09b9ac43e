// SPDX-License-Identifier: MIT
// The menu's layered title (src/shell/banner.cpp), drawn on a canvas.
import { el } from './controls.js';
import { cssFont, foreground, look, px, system } from './look.js';

// The font's ascent, in CSS pixels: from the top of a line's text to its
// baseline, where an empty inline block stands (what canvas's
// fontBoundingBoxAscent gives, which Firefox has only since 116).
function fontAscent(font) {
    const text = el('span', {}, 'Q');
    const strut = el('span');
    const line = el('div', {}, text, strut);
    for (const [k, v] of [['display', 'inline-block'], ['width', '0'], ['height', '0']])
        strut.style.setProperty(k, v);
    for (const [k, v] of [['position', 'absolute'], ['visibility', 'hidden'], ['font', font], ['line-height', 'normal']])
        line.style.setProperty(k, v);
    document.body.append(line);
    const ascent = strut.getBoundingClientRect().bottom - text.getBoundingClientRect().top;
    line.remove();
    return ascent;
}

// The colour of each copy of the title in the look of now: the table's, or
// its high-contrast counterpart; in forced colours, which the browser does
// not apply to a canvas, the system's: the front copy (the last) in
// CanvasText and the layers under it in GrayText, on Canvas, so that it
// reads on a dark theme as on a light one and keeps its depth.
function inks(title) {
    if (look() !== 'forced')
        return { back: null, copies: title.copies.map((copy) => foreground(copy.color)) };
    const s = system('CanvasText', 'Canvas', 'GrayText');
    const last = title.copies.length - 1;
    return { back: s.Canvas, copies: title.copies.map((_, i) => (i === last ? s.CanvasText : s.GrayText)) };
}

// The menu's layered title, drawn on a canvas over the window's top as the
// desktop draws it on its surface: each copy in drawing order.
export function drawTitle(canvas, title, width, height) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(px(width) * ratio);
    canvas.height = Math.round(px(height) * ratio);
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, px(width), px(height));
    const { back, copies } = inks(title);
    if (back) {
        g.fillStyle = back;
        g.fillRect(0, 0, px(width), px(height));
    }
    g.font = cssFont(title.font);
    g.textBaseline = 'alphabetic';
    const ascent = fontAscent(cssFont(title.font));
    title.copies.forEach((copy, i) => {
        g.fillStyle = copies[i];
        g.fillText(title.text, px(copy.left), px(copy.top) + ascent);
    });
}
