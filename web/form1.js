// SPDX-License-Identifier: MIT
// The main menu (src/shell/form1.cpp): its window from the table, the
// layered title over its top, and a button for each calculator.
import { drawTitle } from './banner.js';
import { openCalculator } from './calculator_window.js';
import { el } from './controls.js';
import { wire as frmdB } from './frmdb.js';
import { wire as frmdBmicrovolt } from './frmdbmicrovolt.js';
import { wire as frmdBW } from './frmdbw.js';
import { wire as frmERP } from './frmerp.js';
import { Window, fitLayout } from './layout_builder.js';
import { cssFont, onLookChange, px } from './look.js';

// The handlers of each calculator, as the desktop window connects them.
const wiring = { frmdB, frmdBW, frmdBmicrovolt, frmERP };

// The menu's window, not yet in the page. `windows`: the tables by class
// name, the calculators' among them once `session.ready` has resolved, with
// the core and the symbols in `session`.
export function buildMenu(layouts, windows, session) {
    const layout = windows.get('Form1');
    const root = el('div', { id: 'Form1', className: 'menu' });
    root.setAttribute('role', 'group');
    root.setAttribute('aria-label', 'Quirsel');
    const w = new Window(layout, root);
    // The title covers the window above its first button.
    const buttons = layout.controls.filter((c) => c.opens);
    const titleHeight = Math.min(...buttons.map((c) => c.top));
    const title = layouts.menuTitle;
    const canvas = el('canvas', { id: 'Form1-title', className: 'title c' });
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', title.text);
    canvas.style.width = `${px(layout.clientWidth)}px`;
    canvas.style.height = `${px(titleHeight)}px`;
    w.surface.prepend(canvas);
    // Drawn once, in its face (or in a stand-in if the face cannot load),
    // and again in each new look.
    const draw = () => drawTitle(canvas, title, layout.clientWidth, titleHeight);
    const drawn = document.fonts.load(cssFont(title.font), title.text).then(draw, draw);
    onLookChange(() => {
        w.repaint();
        drawn.then(draw);
    });
    fitLayout(root, w.surface, layout.clientWidth);
    // A click before the module is there opens the calculator once it is;
    // the clicks after it meanwhile open nothing, as on a modal window.
    let opening = null;
    for (const c of buttons) {
        w.get(c.name).addEventListener('click', () => {
            opening ??= session.ready.then(() => openCalculator(windows.get(c.opens), wiring[c.opens], session), () => {})
                .finally(() => { opening = null; });
        });
    }
    // A page cannot end the browser: the exit closes the window only where
    // the browser lets a page do so (a window a script opened); elsewhere
    // it does nothing.
    w.get('cmdesci').addEventListener('click', () => window.close());
    return w;
}
