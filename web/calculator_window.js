// SPDX-License-Identifier: MIT
// A calculator's window (src/widgets/calculator_window.cpp): a modal dialog
// over the menu with its title bar and client area, opened on its first
// show, closed by cmdesci alone, the focus kept inside.
import { el } from './controls.js';
import { Window, fitLayout } from './layout_builder.js';
import { onLookChange } from './look.js';
import { showWarning } from './warning_box.js';

// A calculator's window on the page, with what its handlers need beside the
// controls: the warnings.
class CalculatorWindow extends Window {
    // A warning the core raised: a modal box; after OK the focus goes where
    // the table says, and the handler goes on (what it writes comes after).
    warnIfRaised(warning, source) {
        if (!warning)
            return Promise.resolve();
        const focus = this.table.warningFocus.find((w) => w.source === source)?.focus ?? null;
        return new Promise((resolve) => showWarning(warning, () => {
            if (focus)
                this.get(focus).focus();
            resolve();
        }));
    }
}

// A focus that stays in a modal window: Tab past the last stop comes back
// to the first, as in the desktop's dialogs. The Tab key by its place too:
// WebKitGTK names Shift+Tab "Unidentified". A stop is a control with a box
// (none of its ancestors display: none).
function keepTabInside(dialog) {
    dialog.addEventListener('keydown', (event) => {
        if (event.key !== 'Tab' && event.code !== 'Tab')
            return;
        const stops = [...dialog.querySelectorAll('input, button')].filter((e) => e.getClientRects().length > 0
            && (e.type !== 'radio' || e.checked || !dialog.querySelector(`input[name="${e.name}"]:checked`)));
        const radios = stops.filter((e) => e.type === 'radio');
        const list = stops.filter((e) => e.type !== 'radio' || e === radios[0]);
        if (!list.length)
            return;
        const first = list[0];
        const last = list[list.length - 1];
        if (!event.shiftKey && document.activeElement === last) {
            event.preventDefault();
            first.focus();
        } else if (event.shiftKey && document.activeElement === first) {
            event.preventDefault();
            last.focus();
        }
    });
}

// A calculator, opened modally over the menu from its table, its handlers
// connected by `wire(window, session)` (session: the core and the symbols);
// it is in the page while open.
export function openCalculator(layout, wire, session) {
    const className = layout.className;
    const dialog = el('dialog', { id: className, className: 'calculator' });
    const heading = el('h2', { className: 'titlebar', id: `${className}-title` });
    heading.textContent = layout.title;
    dialog.append(heading);
    dialog.setAttribute('aria-labelledby', heading.id);
    const w = new CalculatorWindow(layout, dialog);
    wire(w, session);
    if (layout.geometries.length)
        w.setGeometry(layout.geometries[0].name);
    const unfit = fitLayout(dialog, w.surface, layout.clientWidth);
    const unlook = onLookChange(() => w.repaint());
    // These windows close only by cmdesci: Esc does nothing.
    dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Escape')
            event.preventDefault();
    });
    dialog.addEventListener('cancel', (event) => event.preventDefault());
    keepTabInside(dialog);
    const opener = document.activeElement;
    w.get('cmdesci').addEventListener('click', () => {
        dialog.close();
        dialog.remove();
        unfit();
        unlook();
        opener?.focus();
    });
    document.body.append(dialog);
    dialog.showModal();
    // The first show: the focus on the first option, which is selected.
    const first = layout.firstShow;
    if (first.focus)
        w.get(first.focus).focus();
    if (first.check) {
        const option = w.get(first.check);
        option.checked = true;
        w.onOptionSelected?.();
    }
    return w;
}
