// SPDX-License-Identifier: MIT
// The look of the windows, from the tables (src/shell/look.cpp): their scale
// (twips to CSS pixels), the faces that stand in for the desktop's, and the
// colours every window is drawn in: the classic look, or the high-contrast
// look of the tables (`highContrast`) while the browser asks for more
// contrast (prefers-contrast: more). In forced colours (forced-colors:
// active) the browser paints the page with the system's colours itself;
// what it does not paint (the menu's title on its canvas) asks `system()`.
// A change of either setting restyles every open window at once.
let tables = null;
const moreContrast = matchMedia('(prefers-contrast: more)');
const forcedColours = matchMedia('(forced-colors: active)');

// The tables the look is read from (the menu's first, then all of them: the
// look is the same in both).
export function useTables(layouts) {
    tables = layouts;
    document.documentElement.dataset.look = look();
}

export const px = (twips) => twips / tables.twipsPerPixel;

// "high-contrast" or "classic"; "forced" while the browser forces its colours.
export function look() {
    if (forcedColours.matches)
        return 'forced';
    return moreContrast.matches && tables.highContrast ? 'high-contrast' : 'classic';
}
const high = () => look() !== 'classic' && Boolean(tables.highContrast);
const palette = () => (high() ? tables.highContrast.palette : tables.palette);

// The palette's role, "face", "text", ...
const role = (name) => palette()[name];
// A control's colour of the tables as a foreground (a caption, an entry's
// text, a stroke) or as a background; a colour the table leaves unset is
// the palette's role `unset`.
export function foreground(colour, unset = 'text') {
    if (!colour)
        return role(unset);
    return high() ? tables.highContrast.foreground[colour] ?? role(unset) : colour;
}
export function background(colour, unset = 'face') {
    if (!colour)
        return role(unset);
    return high() ? tables.highContrast.background[colour] ?? role(unset) : colour;
}

// The colours the browser uses for system colour keywords ("CanvasText",
// "Canvas", "GrayText", ...), as the computed style gives them: in forced
// colours, the system's (or the user's) own.
export function system(...keywords) {
    const probe = document.createElement('span');
    probe.hidden = true;
    // The keyword itself, not the colour forced colours would give the span.
    probe.style.setProperty('forced-color-adjust', 'none');
    document.body.append(probe);
    const colours = Object.fromEntries(keywords.map((k) => {
        probe.style.color = k;
        return [k, getComputedStyle(probe).color];
    }));
    probe.remove();
    return colours;
}

// `repaint()` again at each change of the look, until the function this
// gives is called.
const painters = new Set();
export function onLookChange(repaint) {
    painters.add(repaint);
    return () => painters.delete(repaint);
}
const changed = () => {
    document.documentElement.dataset.look = look();
    for (const repaint of [...painters])
        repaint();
};
moreContrast.addEventListener('change', changed);
forcedColours.addEventListener('change', changed);

// The stand-ins of the layouts' faces, from the tables (the page carries them).
const family = (face) => {
    const f = tables.faces[face];
    return f ? `"${f.family}", ${f.generic}` : `"${face}", sans-serif`;
};
export const stretch = (face) => (tables.faces[face]?.stretch ?? 100) / 100;
export const cssFont = (font) => `${font.bold ? 'bold ' : ''}${font.points}pt ${family(font.face)}`;
