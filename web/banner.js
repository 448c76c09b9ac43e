// SPDX-License-Identifier: MIT
// The menu's layered title (src/shell/banner.cpp), drawn on a canvas.
import { el } from './controls.js';
import { cssFont, px } from './look.js';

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

// The menu's layered title, drawn on a canvas over the window's top as the
// desktop draws it on its surface: each copy in drawing order.
export function drawTitle(canvas, title, width, height) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(px(width) * ratio);
    canvas.height = Math.round(px(height) * ratio);
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, px(width), px(height));
    g.font = cssFont(title.font);
    g.textBaseline = 'alphabetic';
    const ascent = fontAscent(cssFont(title.font));
    for (const copy of title.copies) {
        g.fillStyle = copy.color;
        g.fillText(title.text, px(copy.left), px(copy.top) + ascent);
    }
}
