// SPDX-License-Identifier: MIT
// The controls of a window's table as elements of the page
// (src/widgets/controls.cpp): labels, entries, buttons, frames, options,
// lines and rectangles, each an element whose id is the control's name.
import { exitPicture } from './exit_icon.js';
import { background, cssFont, foreground, px, stretch } from './look.js';

export function el(tag, props = {}, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props))
        if (v !== undefined && v !== null)
            e[k] = v;
    e.append(...children);
    return e;
}

// One control `c` of window `w`'s table, at stacking order `z`.
export function makeControl(w, c, z) {
    const common = (e, kind) => {
        e.id = c.name;
        e.classList.add('c', kind);
        e.style.setProperty('--l', `${px(c.left)}px`);
        e.style.setProperty('--t', `${px(c.top)}px`);
        e.style.setProperty('--w', `${px(c.width)}px`);
        e.style.setProperty('--h', `${px(c.height)}px`);
        e.style.setProperty('--z', String(z));
        e.style.font = cssFont(c.font);
        if (stretch(c.font.face) !== 1) {
            e.classList.add('sans');
            e.style.setProperty('--stretch', String(stretch(c.font.face)));
        }
        if (c.toolTip)
            e.title = c.toolTip;
        if (c.alignment !== 'left')
            e.classList.add(c.alignment);
        e.hidden = !c.visible;
        e.dataset.top = String(c.top);
        return e;
    };
    // A caption is the text of a span (which the narrowing of MS Sans
    // Serif scales); a caption written later changes that text in place.
    const caption = (e, text) => {
        const t = el('span', { className: 't' }, text);
        e.replaceChildren(t);
        e.setCaption = (next) => { t.firstChild.data = next; };
    };
    const windowFace = () => background(w.table.background);
    switch (c.kind) {
    case 'label': {
        const e = common(el(c.labelFor ? 'label' : 'div'), 'label');
        if (c.labelFor)
            e.htmlFor = c.labelFor;
        caption(e, c.caption);
        w.paint(e, () => ({
            color: foreground(c.foreground),
            background: c.transparent ? 'transparent' : background(c.background),
        }));
        if (c.border)
            e.classList.add('border');
        if (c.transparent) {
            e.classList.add('transparent');
            e.setAttribute('aria-hidden', 'true');
        }
        if (c.copyable) {
            e.classList.add('copyable');
            // A result or a caption the window writes: read out when it changes.
            if (!c.labelFor)
                e.setAttribute('aria-live', 'polite');
        }
        return e;
    }
    case 'entry': {
        // Entries take "." decimals, signs, exponents and &H/&O forms:
        // a text keyboard, with digits and letters, never a numeric pad.
        const e = common(el('input', {
            type: 'text', inputMode: 'text', autocomplete: 'off', spellcheck: false,
            enterKeyHint: 'done',
        }), 'entry');
        e.setAttribute('autocapitalize', 'off');
        e.setAttribute('autocorrect', 'off');
        w.paint(e, () => ({ color: foreground(c.foreground), background: background(c.background, 'base') }));
        e.addEventListener('input', () => w.onChange.get(c.name)?.());
        return e;
    }
    case 'button':
    case 'pictureButton': {
        const e = common(el('button', { type: 'button' }), 'button');
        w.paint(e, () => ({ color: foreground(c.foreground), background: background(c.background) }));
        if (c.kind === 'pictureButton') {
            e.setAttribute('aria-label', c.accessibleName ?? c.name);
            if (c.picture === 'exit')
                e.append(exitPicture());
        } else {
            caption(e, c.caption);
        }
        return e;
    }
    case 'frame': {
        const e = common(el('fieldset'), 'frame');
        const legend = el('legend');
        legend.textContent = c.caption;
        // The frame's colour is its caption's; the options have their own.
        w.paint(legend, () => ({ color: foreground(c.foreground), background: windowFace() }));
        w.paint(e, () => ({ color: foreground(null), background: windowFace() }));
        e.append(legend);
        return e;
    }
    case 'option': {
        const input = el('input', { type: 'radio', name: `${w.table.className}-Option1`, id: c.name });
        const wrapper = el('label', { className: 'option' }, input, el('span', { className: 't' }));
        wrapper.lastChild.textContent = c.caption;
        wrapper.htmlFor = c.name;
        for (const p of ['left', 'top', 'width', 'height'])
            wrapper.style.setProperty(`--${p[0]}`, `${px(c[p])}px`);
        wrapper.style.font = cssFont(c.font);
        w.paint(wrapper, () => ({ color: foreground(c.foreground) }));
        if (c.toolTip)
            wrapper.title = c.toolTip;
        wrapper.hidden = !c.visible;
        input.wrapper = wrapper;
        input.index = c.index;
        // An option's handler runs once per change of the selection.
        input.addEventListener('change', () => { if (input.checked) w.onOptionSelected?.(); });
        w.options.push(input);
        return input;
    }
    case 'rectangle':
    case 'line': {
        const e = common(el('div'), c.kind);
        e.setAttribute('aria-hidden', 'true');
        w.paint(e, () => ({ borderColor: foreground(c.foreground) }));
        e.style.setProperty('--lw', `${c.lineWidth}px`);
        return e;
    }
    }
    throw new Error(`${c.name}: unknown kind ${c.kind}`);
}
