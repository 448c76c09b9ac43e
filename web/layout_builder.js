// SPDX-License-Identifier: MIT
// A window built from its table (src/widgets/layout_builder.cpp): its client
// area with every control, by name, in the order of the narrow column, and
// what its handlers do to it (captions, entries, views, geometries); wide at
// its desktop geometry where it fits, else one column.
import { el, makeControl } from './controls.js';
import { background, foreground, px } from './look.js';

// What the desktop's outer geometries add to the client area: the frame
// and the title bar (src/widgets/calculator_window.cpp).
const kFrameHeightTwips = 400;

// A window's controls on the page, by name, with what its handlers need.
export class Window {
    constructor(table, root) {
        this.table = table;
        this.root = root;
        this.controls = new Map();
        this.options = [];
        this.onChange = new Map();
        this.painters = [];
        this.build();
    }

    build() {
        const L = this.table;
        const surface = el('div', { className: 'window', id: `${L.className}-client` });
        surface.style.width = `${px(L.clientWidth)}px`;
        surface.style.height = `${px(L.clientHeight)}px`;
        this.paint(surface, () => ({ color: foreground(null), background: background(L.background) }));
        // What the window's geometry leaves beyond its edge stays out of
        // sight, also when it takes the focus (style.css clips it).
        surface.addEventListener('scroll', () => surface.scrollTo(0, 0));
        this.surface = surface;
        const frames = new Map();
        L.controls.forEach((c, z) => {
            const e = makeControl(this, c, z);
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

    // A transparent label drawn over another (the menu's signature and its
    // shadow) stays over it in the narrow column too.
    stackTransparent() {
        const boxes = this.table.controls;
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

    // Gives element `e` the colours `styles()` names in the look of now,
    // and again at each repaint().
    paint(e, styles) {
        const apply = () => Object.assign(e.style, styles());
        apply();
        this.painters.push(apply);
    }
    // The colours of the look of now on every control, as a change of the
    // look asks (what is typed, the results and the focus stay).
    repaint() {
        for (const apply of this.painters)
            apply();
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
        if (this.table.optionEmpties)
            await this.setEntry(this.table.optionEmpties, '');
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
        const g = this.table.geometries.find((x) => x.name === name);
        const height = g.height - kFrameHeightTwips;
        this.root.dataset.geometry = name;
        this.surface.style.height = `${px(height)}px`;
        for (const e of this.surface.querySelectorAll('.c'))
            e.classList.toggle('beyond', Number(e.dataset.top) >= height);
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

// Wide where the window fits at its desktop geometry, else one column.
export function fitLayout(node, surface, width) {
    const query = matchMedia(`(min-width: ${Math.ceil(px(width)) + 24}px)`);
    const apply = () => {
        surface.classList.toggle('narrow', !query.matches);
        node.classList.toggle('narrow-dialog', !query.matches);
    };
    apply();
    query.addEventListener('change', apply);
    return () => query.removeEventListener('change', apply);
}
