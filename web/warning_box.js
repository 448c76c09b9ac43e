// SPDX-License-Identifier: MIT
// The warning box (src/widgets/warning_box.cpp): a modal alert dialog with
// the core's title and text and an OK button.
import { el } from './controls.js';

// Warnings, one at a time and in the order raised, each modal over the
// calculator.
const warningQueue = [];
export function showWarning(warning, after) {
    warningQueue.push({ warning, after });
    if (warningQueue.length === 1)
        openWarning();
}
function openWarning() {
    const { warning, after } = warningQueue[0];
    const title = el('h2', { id: 'warning-title', className: 'titlebar' });
    title.textContent = warning.title;
    const text = el('p', { id: 'warning-text' });
    text.textContent = warning.text;
    const ok = el('button', { id: 'warning-ok', type: 'button', className: 'button' });
    ok.textContent = 'OK';
    const dialog = el('dialog', { id: 'warning', className: 'warning' }, title,
                      el('div', { className: 'body' }, warningIcon(), text), el('div', { className: 'buttons' }, ok));
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-labelledby', 'warning-title');
    dialog.setAttribute('aria-describedby', 'warning-text');
    // OK, Enter and Esc all close it (OK is its default and its escape
    // button). Esc is the page's own, as in a calculator: left to the
    // browser, an Esc with no click or key since the warning opened may close
    // the calculator under it too (Firefox).
    let answered = false;
    const done = () => {
        if (answered)
            return;
        answered = true;
        dialog.close();
        dialog.remove();
        warningQueue.shift();
        after();
        if (warningQueue.length)
            openWarning();
    };
    ok.addEventListener('click', done);
    dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') {
            event.preventDefault();
            done();
        }
    });
    dialog.addEventListener('cancel', (event) => { event.preventDefault(); done(); });
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
}
function warningIcon() {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 32 32');
    svg.setAttribute('class', 'icon');
    svg.setAttribute('aria-hidden', 'true');
    const p = document.createElementNS(ns, 'path');
    p.setAttribute('d', 'M16 2 L31 29 H1 Z');
    p.setAttribute('fill', '#FFFF00');
    p.setAttribute('stroke', '#000000');
    const mark = document.createElementNS(ns, 'path');
    mark.setAttribute('d', 'M16 10 V20 M16 23 V26');
    mark.setAttribute('stroke', '#000000');
    mark.setAttribute('stroke-width', '3');
    svg.append(p, mark);
    return svg;
}
