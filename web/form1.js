// SPDX-License-Identifier: MIT
// The main menu (src/shell/form1.cpp): its window from the table, the
// layered title over its top, and a button for each calculator.
import { drawTitle } from './banner.js';
import { el } from './controls.js';
import { Window, fitLayout } from './layout_builder.js';
import { cssFont, onLookChange, px } from './look.js';

// The calculators' modules: the window machinery and the handlers of each
// calculator, as the desktop window connects them. The menu's first frame
// needs none of them, so the page asks for them once it has drawn, all at
// once and beside the core (app.js), rather than before the frame, where
// each request would wait for one of the browser's few connections.
export async function loadCalculators() {
    const [{ openCalculator }, frmdB, frmdBW, frmdBmicrovolt, frmERP] = await Promise.all([
        import('./calculator_window.js'),
        import('./frmdb.js'),
        import('./frmdbw.js'),
        import('./frmdbmicrovolt.js'),
        import('./frmerp.js'),
    ]);
    return {
        openCalculator,
        wiring: { frmdB: frmdB.wire, frmdBW: frmdBW.wire, frmdBmicrovolt: frmdBmicrovolt.wire, frmERP: frmERP.wire },
    };
}

// The menu's window, not yet in the page. `windows`: the tables by class
// name, the calculators' among them once `session.ready` has resolved, with
// the core, the symbols and the calculators' modules in `session`.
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
            opening ??= session.ready.then(() => session.calculators.openCalculator(windows.get(c.opens),
                session.calculators.wiring[c.opens], session), () => {})
                .finally(() => { opening = null; });
        });
    }
    // A page cannot end the browser: the exit closes the window only where
    // the browser lets a page do so (a window a script opened); elsewhere
    // it does nothing.
    w.get('cmdesci').addEventListener('click', () => window.close());
    return w;
}
