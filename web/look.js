// SPDX-License-Identifier: MIT
// The look of the windows, from the tables (src/shell/look.cpp): their scale
// (twips to CSS pixels), the faces that stand in for the desktop's, and the
// palette every window is drawn in.
let tables = null;

// The tables the look is read from (the menu's first, then all of them: the
// look is the same in both).
export function useTables(layouts) {
    tables = layouts;
}

export const px = (twips) => twips / tables.twipsPerPixel;

// The palette's role, "face", "text", ...
export const role = (name) => tables.palette[name];

// The stand-ins of the layouts' faces, from the tables (the page carries them).
const family = (face) => {
    const f = tables.faces[face];
    return f ? `"${f.family}", ${f.generic}` : `"${face}", sans-serif`;
};
export const stretch = (face) => (tables.faces[face]?.stretch ?? 100) / 100;
export const cssFont = (font) => `${font.bold ? 'bold ' : ''}${font.points}pt ${family(font.face)}`;
