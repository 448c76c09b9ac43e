// SPDX-License-Identifier: MIT
// Quirsel's page: the menu and the four calculators, built from the
// windows' tables of the core (LayoutsJson(), docs/layout.md) and wired as
// the desktop windows are (src/widgets/frm*.cpp, src/shell/form1.cpp):
// every computation, caption and decision comes from the module.

// The faces of the windows, asked for at once: the menu's first frame waits
// for them (font-display: block), and a face is otherwise asked for only
// when the built menu first uses it.
for (const face of document.fonts)
    face.load().catch(() => {});
// The menu is drawn from the tables the site carries beside the module, the
// core's LayoutsJson() written at build time: menu.json, the same tables
// with the menu's window alone, for the first frame, and layouts.json, with
// every window, for the calculators. The module (preloaded by the page)
// loads and compiles meanwhile; asked for once the menu's tables are in, it
// starts after the menu is built, not before.
//
// Whatever keeps the page from getting ready is said in its status line,
// in Italian; the menu then opens nothing.
const kNotReady = {
    tables: 'le tabelle delle finestre non si sono caricate',
    module: 'il modulo di calcolo non si è caricato',
    symbols: 'i simboli dei numeri non si sono letti',
};
const status = document.getElementById('loading');
let failed = false;
function notReady(part) {
    return (error) => {
        if (failed)
            throw error;
        failed = true;
        status.textContent = `Quirsel non può funzionare: ${kNotReady[part]}. Ricaricare la pagina.`;
        status.hidden = false;
        document.getElementById('page').append(status);
        throw error;
    };
}
const json = (url) => fetch(url).then((r) => {
    if (!r.ok)
        throw new Error(`${url}: ${r.status}`);
    return r.json();
});
const allTables = json('layouts.json').catch(notReady('tables'));
const layouts = await json('menu.json').catch(notReady('tables'));
const coreReady = import('./quirsel.js').then(({ loadQuirsel }) => loadQuirsel()).catch(notReady('module'));
// The core, the browser's symbols and the calculators' tables, once the
// module is there and the menu drawn; only a calculator uses them.
let core = null;
let symbols = null;
const palette = layouts.palette;
const windows = new Map(layouts.windows.map((w) => [w.className, w]));
const px = (twips) => twips / layouts.twipsPerPixel;
// What the desktop's outer geometries add to the client area: the frame
// and the title bar (src/widgets/calculator_window.cpp).
const kFrameHeightTwips = 400;

// The browser language's symbols, by the desktop's rule for LANG: the
// decimal point ("." if there is none) and the group separator as it is.
// A language that names no locale Intl knows ("C", "", "x-bad", "zz") has
// none (null): the page then takes the desktop's C locale, the core's plain
// symbols.
function browserSymbols() {
    let known = [];
    try {
        known = Intl.NumberFormat.supportedLocalesOf(navigator.language || []);
    } catch (e) {
        if (!(e instanceof RangeError))
            throw e;
    }
    if (!known.length)
        return null;
    const parts = new Intl.NumberFormat(known[0]).formatToParts(1234567.5);
    const decimal = parts.find((p) => p.type === 'decimal')?.value ?? '';
    const grouping = parts.find((p) => p.type === 'group')?.value ?? '';
    return { decimal: decimal || '.', grouping };
}

// The stand-ins of the layouts' faces, from the tables (the page carries them).
const faces = layouts.faces;
const family = (face) => (faces[face] ? `"${faces[face].family}", ${faces[face].generic}` : `"${face}", sans-serif`);
const stretch = (face) => (faces[face]?.stretch ?? 100) / 100;
const cssFont = (font) => `${font.bold ? 'bold ' : ''}${font.points}pt ${family(font.face)}`;

function el(tag, props = {}, ...children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props))
        if (v !== undefined && v !== null)
            e[k] = v;
    e.append(...children);
    return e;
}

// A window's controls on the page, by name, with what its handlers need.
class Window {
    constructor(layout, root) {
        this.layout = layout;
        this.root = root;
        this.controls = new Map();
        this.options = [];
        this.warnings = [];
        this.onChange = new Map();
        this.build();
    }

    build() {
        const L = this.layout;
        const surface = el('div', { className: 'window', id: `${L.className}-client` });
        surface.style.width = `${px(L.clientWidth)}px`;
        surface.style.height = `${px(L.clientHeight)}px`;
        surface.style.background = L.background ?? palette.face;
        surface.style.color = palette.text;
        // What the window's geometry leaves beyond its edge stays out of
        // sight, also when it takes the focus (style.css clips it).
        surface.addEventListener('scroll', () => surface.scrollTo(0, 0));
        this.surface = surface;
        const frames = new Map();
        L.controls.forEach((c, z) => {
            const e = this.make(c, z);
            this.controls.set(c.name, e);
            if (c.kind === 'frame')
                frames.set(c.name, e);
        });
        // Options in their frames, by index; the rest on the window in the
        // order of the narrow column (the tab order), stacked as the table.
        for (const c of L.controls) {
            if (c.parent) {
                frames.get(c.parent).append(this.controls.get(c.name).wrapper);
                continue;
            }
            this.placed = this.placed ?? [];
            this.placed.push(c);
        }
        this.options.sort((a, b) => a.index - b.index);
        for (const c of columnOrder(L, this.placed))
            surface.append(this.controls.get(c.name).wrapper ?? this.controls.get(c.name));
        this.stackTransparent();
        this.root.append(surface);
    }

    // One control of the table as an element whose id is its name.
    make(c, z) {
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
            if (c.foreground)
                e.style.color = c.foreground;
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
        switch (c.kind) {
        case 'label': {
            const e = common(el(c.labelFor ? 'label' : 'div'), 'label');
            if (c.labelFor)
                e.htmlFor = c.labelFor;
            caption(e, c.caption);
            e.style.background = c.transparent ? 'transparent' : (c.background ?? palette.face);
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
            e.caption = () => e.textContent;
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
            e.style.background = c.background ?? palette.base;
            e.style.color = c.foreground ?? palette.text;
            e.addEventListener('input', () => this.onChange.get(c.name)?.());
            return e;
        }
        case 'button':
        case 'pictureButton': {
            const e = common(el('button', { type: 'button' }), 'button');
            e.style.background = c.background ?? palette.face;
            e.style.color = c.foreground ?? palette.text;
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
            legend.style.color = c.foreground ?? palette.text;
            e.style.color = palette.text;
            legend.style.background = this.layout.background ?? palette.face;
            e.append(legend);
            e.style.background = this.layout.background ?? palette.face;
            return e;
        }
        case 'option': {
            const input = el('input', { type: 'radio', name: `${this.layout.className}-Option1`, id: c.name });
            const wrapper = el('label', { className: 'option' }, input, el('span', { className: 't' }));
            wrapper.lastChild.textContent = c.caption;
            wrapper.htmlFor = c.name;
            for (const p of ['left', 'top', 'width', 'height'])
                wrapper.style.setProperty(`--${p[0]}`, `${px(c[p])}px`);
            wrapper.style.font = cssFont(c.font);
            wrapper.style.color = c.foreground ?? palette.text;
            if (c.toolTip)
                wrapper.title = c.toolTip;
            wrapper.hidden = !c.visible;
            input.wrapper = wrapper;
            input.index = c.index;
            // An option's handler runs once per change of the selection.
            input.addEventListener('change', () => { if (input.checked) this.onOptionSelected?.(); });
            this.options.push(input);
            return input;
        }
        case 'rectangle':
        case 'line': {
            const e = common(el('div'), c.kind);
            e.setAttribute('aria-hidden', 'true');
            e.style.borderColor = c.foreground ?? palette.text;
            e.style.setProperty('--lw', `${c.lineWidth}px`);
            return e;
        }
        }
        throw new Error(`${c.name}: unknown kind ${c.kind}`);
    }

    // A transparent label drawn over another (the menu's signature and its
    // shadow) stays over it in the narrow column too.
    stackTransparent() {
        const boxes = this.layout.controls;
        for (const c of boxes) {
            if (!c.transparent)
                continue;
            const under = boxes.find((o) => o !== c && !o.transparent && o.kind === 'label' && !o.parent
                && o.left < c.left + c.width && c.left < o.left + o.width
                && o.top < c.top + c.height && c.top < o.top + o.height);
            if (!under)
                continue;
            const e = this.controls.get(c.name);
            this.controls.get(under.name).after(e);
            e.style.setProperty('--stack-h', `${px(under.height)}px`);
            e.style.setProperty('--dx', `${px(c.left - under.left)}px`);
            e.style.setProperty('--dy', `${px(c.top - under.top)}px`);
        }
    }

    get(name) { return this.controls.get(name); }
    text(name) { return this.get(name).value; }
    caption(name) { return this.get(name).textContent; }
    setCaption(name, text) {
        const e = this.get(name);
        if (e.textContent === text)
            return;
        if (e.setCaption)
            e.setCaption(text);
        else
            e.textContent = text;
    }
    // WriteCaptionIfSet: a caption the core does not write stays.
    writeIfSet(name, text) {
        if (text !== null && text !== undefined)
            this.setCaption(name, text);
    }
    // A program write to an entry runs its change handler when the text
    // changes, and goes on when that handler is done (its warning closed).
    async setEntry(name, text) {
        const e = this.get(name);
        if (e.value === text)
            return;
        e.value = text;
        await this.onChange.get(name)?.();
    }
    setVisible(name, visible) {
        const e = this.get(name);
        (e.wrapper ?? e).hidden = !visible;
    }
    selectedIndex() {
        const checked = this.options.find((o) => o.checked);
        return checked ? checked.index : null;
    }
    async emptyOptionEntry() {
        if (this.layout.optionEmpties)
            await this.setEntry(this.layout.optionEmpties, '');
    }
    showView(view) {
        if (view.geometry)
            this.setGeometry(view.geometry);
        for (const u of view.updates) {
            if (u.visible !== null)
                this.setVisible(u.name, u.visible);
            if (u.caption !== null)
                this.setCaption(u.name, u.caption);
        }
    }
    // An outer geometry of the table: the client area it leaves, and what
    // falls beyond it is out of sight.
    setGeometry(name) {
        const g = this.layout.geometries.find((x) => x.name === name);
        const height = g.height - kFrameHeightTwips;
        this.root.dataset.geometry = name;
        this.surface.style.height = `${px(height)}px`;
        for (const e of this.surface.querySelectorAll('.c'))
            e.classList.toggle('beyond', Number(e.dataset.top) >= height);
    }
    // A warning the core raised: a modal box; after OK the focus goes where
    // the table says, and the handler goes on (what it writes comes after).
    warnIfRaised(warning, source) {
        if (!warning)
            return Promise.resolve();
        const focus = this.layout.warningFocus.find((w) => w.source === source)?.focus ?? null;
        return new Promise((resolve) => showWarning(warning, () => {
            if (focus)
                this.get(focus).focus();
            resolve();
        }));
    }
}

// The order of the narrow column: tab stops in tab order; a label before the
// entry it names; any other control before the first tab stop below its top
// (ties by place on the window).
function columnOrder(layout, placed) {
    const stops = new Map();
    const stopOf = (c) => {
        if (c.kind === 'frame') {
            const inside = layout.controls.filter((o) => o.parent === c.name && o.tabIndex !== null);
            return inside.length ? Math.min(...inside.map((o) => o.tabIndex)) : null;
        }
        return c.tabIndex;
    };
    for (const c of placed)
        if (stopOf(c) !== null)
            stops.set(c.name, stopOf(c));
    const sorted = [...stops.keys()].map((n) => placed.find((c) => c.name === n)).sort((a, b) => stops.get(a.name) - stops.get(b.name));
    const key = (c) => {
        if (stops.has(c.name))
            return stops.get(c.name);
        if (c.labelFor && stops.has(c.labelFor))
            return stops.get(c.labelFor) - 0.5;
        const next = sorted.find((s) => s.top > c.top);
        return next ? stops.get(next.name) - 0.5 : Infinity;
    };
    // A result keeps the heading above it (frmdBW's "dBm" over its value):
    // the heading goes just before the result.
    const heading = new Map();
    const isLabel = (c) => c.kind === 'label' && !c.labelFor && !c.transparent;
    for (const r of placed) {
        if (!isLabel(r) || !r.copyable)
            continue;
        const above = placed.filter((l) => l !== r && l.kind === 'label' && l.top + l.height <= r.top
            && r.top - (l.top + l.height) <= 360
            && Math.min(l.left + l.width, r.left + r.width) - Math.max(l.left, r.left) >= Math.min(l.width, r.width) / 2)
            .sort((x, y) => (y.top + y.height) - (x.top + x.height))[0];
        if (above && isLabel(above) && !heading.has(above.name))
            heading.set(above.name, r);
    }
    const order = (c) => {
        const r = heading.get(c.name);
        return r ? [key(r), r.top, r.left, -1] : [key(c), c.top, c.left, 0];
    };
    return [...placed].sort((a, b) => {
        const x = order(a);
        const y = order(b);
        return x[0] - y[0] || x[1] - y[1] || x[2] - y[2] || x[3] - y[3];
    });
}

// The exit picture of the menu's cmdesci: an open door and an arrow.
function exitPicture() {
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 32 32');
    svg.setAttribute('aria-hidden', 'true');
    const shape = (tag, attrs) => {
        const s = document.createElementNS(ns, tag);
        for (const [k, v] of Object.entries(attrs))
            s.setAttribute(k, v);
        svg.append(s);
    };
    shape('rect', { x: 4, y: 3, width: 14, height: 26, fill: '#FFFFFF', stroke: '#000000' });
    shape('path', { d: 'M4 3 L13 7 L13 31 L4 29 Z', fill: '#804000', stroke: '#000000' });
    shape('path', { d: 'M18 16 H29 M24 11 L29 16 L24 21', fill: 'none', stroke: '#C00000', 'stroke-width': 3 });
    return svg;
}

// Warnings, one at a time and in the order raised, each modal over the
// calculator.
const warningQueue = [];
function showWarning(warning, after) {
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

// The handlers of each calculator, as the desktop window connects them.
const wiring = {
    frmdB(w) {
        const view = w.layout.optionViews;
        w.onOptionSelected = () => {
            const mode = w.selectedIndex();
            if (mode === null)
                return;
            w.showView(view[mode]);
        };
        w.get('cmdcalcola').addEventListener('click', async () => {
            const r = core.CalculateSignalRatio(w.selectedIndex(), w.text('txtinput1'), w.text('txtinput2'), symbols);
            await w.warnIfRaised(r.warning, 'cmdcalcola');
            w.writeIfSet('lblout1', r.lblout1);
            w.writeIfSet('lblout2', r.lblout2);
            if (r.extendedGeometry)
                w.setGeometry('extended');
            w.writeIfSet('lbldbesempio', r.lbldbesempio);
            if (r.lblvariazione !== null) {
                w.setCaption('lblvariazione', r.lblvariazione);
                w.setVisible('lblvariazione', true);
            }
        });
        w.onChange.set('txtinput1', async () => {
            await w.setEntry('txtvoltesempio', '');
            w.setCaption('lbldbesempio', '');
        });
        w.onChange.set('txtvoltesempio', async () => {
            const r = core.CalculateExample(w.text('txtvoltesempio'), symbols);
            await w.warnIfRaised(r.warning, 'txtvoltesempio');
            w.writeIfSet('Label9', r.Label9);
            w.writeIfSet('Label10', r.Label10);
        });
    },
    frmdBW(w) {
        w.onOptionSelected = async () => {
            const conversion = w.selectedIndex();
            if (conversion === null)
                return;
            // Converts 0 in the new direction when the box held text.
            await w.emptyOptionEntry();
            w.showView(core.PowerConversionView(conversion, { Label5: w.caption('Label5'), Label6: w.caption('Label6') }));
        };
        w.onChange.set('txtinput', async () => {
            const r = core.ConvertPowerLevel(w.selectedIndex(), w.text('txtinput'), symbols);
            await w.warnIfRaised(r.warning, 'txtinput');
            w.writeIfSet('lblout1', r.lblout1);
            w.writeIfSet('lblout2', r.lblout2);
            w.writeIfSet('lbloutput2', r.lbloutput2);
            if (r.loadCaptions) {
                w.setCaption('Label5', r.loadCaptions.Label5);
                w.setCaption('Label6', r.loadCaptions.Label6);
            }
            w.writeIfSet('lbl50', r.lbl50);
            w.writeIfSet('lbl75', r.lbl75);
        });
    },
    frmdBmicrovolt(w) {
        w.onOptionSelected = async () => {
            // Recomputes 0 in the new direction when the box held text.
            await w.emptyOptionEntry();
            w.showView(w.layout.optionViews[w.selectedIndex()]);
        };
        w.onChange.set('txtin', async () => {
            const r = core.ConvertMicrovoltLevel(w.selectedIndex(), w.text('txtin'), symbols);
            await w.warnIfRaised(r.warning, 'txtin');
            w.writeIfSet('lblout', r.lblout);
            w.showView(w.layout.changeView);
        });
    },
    frmERP(w) {
        w.get('cmdcalcola').addEventListener('click', async () => {
            const r = core.CalculateRadiatedPower({
                frequenza: w.text('txtfrequenza'), potenza: w.text('txtW'), lunghezza: w.text('txtlunghezza'),
                connettori: w.text('txtnr'), guadagno: w.text('txtguadagno'),
            }, w.selectedIndex(), symbols);
            await w.warnIfRaised(r.warning, 'cmdcalcola');
            w.writeIfSet('lblerp', r.lblerp);
            w.writeIfSet('lblpt', r.lblpt);
        });
    },
};

// Wide where the window fits at its desktop geometry, else one column.
function fitLayout(node, surface, width) {
    const query = matchMedia(`(min-width: ${Math.ceil(px(width)) + 24}px)`);
    const apply = () => {
        surface.classList.toggle('narrow', !query.matches);
        node.classList.toggle('narrow-dialog', !query.matches);
    };
    apply();
    query.addEventListener('change', apply);
    return () => query.removeEventListener('change', apply);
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

// A calculator, opened modally over the menu; it is in the page while open.
function openCalculator(className) {
    const layout = windows.get(className);
    const dialog = el('dialog', { id: className, className: 'calculator' });
    const heading = el('h2', { className: 'titlebar', id: `${className}-title` });
    heading.textContent = layout.title;
    dialog.append(heading);
    dialog.setAttribute('aria-labelledby', heading.id);
    const w = new Window(layout, dialog);
    wiring[className](w);
    if (layout.geometries.length)
        w.setGeometry(layout.geometries[0].name);
    const unfit = fitLayout(dialog, w.surface, layout.clientWidth);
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
function drawTitle(canvas, width, height) {
    const title = layouts.menuTitle;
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

function buildMenu() {
    const layout = windows.get('Form1');
    const root = el('div', { id: 'Form1', className: 'menu' });
    root.setAttribute('role', 'group');
    root.setAttribute('aria-label', 'Quirsel');
    const w = new Window(layout, root);
    // The title covers the window above its first button.
    const buttons = layout.controls.filter((c) => c.opens);
    const titleHeight = Math.min(...buttons.map((c) => c.top));
    const canvas = el('canvas', { id: 'Form1-title', className: 'title c' });
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', layouts.menuTitle.text);
    canvas.style.width = `${px(layout.clientWidth)}px`;
    canvas.style.height = `${px(titleHeight)}px`;
    w.surface.prepend(canvas);
    // Drawn once, in its face (or in a stand-in if the face cannot load).
    const draw = () => drawTitle(canvas, layout.clientWidth, titleHeight);
    document.fonts.load(cssFont(layouts.menuTitle.font), layouts.menuTitle.text).then(draw, draw);
    fitLayout(root, w.surface, layout.clientWidth);
    // A click before the module is there opens the calculator once it is;
    // the clicks after it meanwhile open nothing, as on a modal window.
    let opening = null;
    for (const c of buttons) {
        w.get(c.name).addEventListener('click', () => {
            opening ??= ready.then(() => openCalculator(c.opens), () => {}).finally(() => { opening = null; });
        });
    }
    // A page cannot end the browser: the exit closes the window only where
    // the browser lets a page do so (a window a script opened); elsewhere
    // it does nothing.
    w.get('cmdesci').addEventListener('click', () => window.close());
    // The status line stays, out of sight while all is well.
    status.hidden = !failed;
    document.getElementById('page').replaceChildren(root, status);
    document.title = 'Quirsel';
    w.get(layout.firstShow.focus).focus();
    return w;
}

buildMenu();
// After the menu's first complete frame (its faces loaded, then one frame
// painted), while the module still loads: the browser's symbols (Intl's
// first use takes a while). Then the core and the calculators' tables, and
// last the service worker's registration, which copies the whole site.
const drawn = document.fonts.ready
    .then(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
const symbolsRead = drawn.then(() => browserSymbols()).catch(notReady('symbols'));
const ready = Promise.all([coreReady, allTables, symbolsRead]).then(([loaded, tables, read]) => {
    core = loaded;
    symbols = read ?? core.PlainSymbols();
    // For the page's tests and anyone curious: the symbols in use.
    document.documentElement.dataset.decimal = symbols.decimal;
    document.documentElement.dataset.grouping = symbols.grouping;
    for (const w of tables.windows)
        windows.set(w.className, w);
    document.documentElement.dataset.ready = 'true';
});
ready.catch(() => {}).then(() => import('./offline.js'));
