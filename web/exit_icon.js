// SPDX-License-Identifier: MIT
// The exit picture of the menu's cmdesci (src/shell/exit_icon.cpp): an open
// door and an arrow.
export function exitPicture() {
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
