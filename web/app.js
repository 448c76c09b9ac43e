// SPDX-License-Identifier: MIT
// Quirsel's page: the menu and the four calculators, built from the
// windows' tables of the core (LayoutsJson(), docs/layout.md) and wired as
// the desktop windows are (src/widgets/frm*.cpp, src/shell/form1.cpp):
// every computation, caption and decision comes from the module. This is
// its start (src/shell/program.cpp); each window and part has a module of
// its own: those the menu's first frame needs preloaded by the page, the
// calculators' and the symbols' asked for once the menu has drawn.
import { buildMenu, loadCalculators } from './form1.js';
import { useTables } from './look.js';

// The faces of the windows, asked for at once: the menu's first frame waits
// for them (font-display: block), and a face is otherwise asked for only
// when the built menu first uses it.
for (const face of document.fonts)
    face.load().catch(() => {});
// The menu is drawn from the tables the site carries beside the module, the
// core's LayoutsJson() written at build time: the same tables with the
// menu's window alone, for the first frame, in the page itself (the data
// block "menu-tables"), and layouts.json, with every window, for the
// calculators.
//
// Whatever keeps the page from getting ready is said in its status line,
// in Italian; the menu then opens nothing.
const kNotReady = {
    tables: 'le tabelle delle finestre non si sono caricate',
    module: 'il modulo di calcolo non si è caricato',
    calculators: 'le finestre di calcolo non si sono caricate',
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
// The menu is built in a task of its own, once the browser has ended the
// document's loading: built in this first run of the script, before that,
// its first complete frame came 4 to 7 ms later.
await new Promise((resolve) => setTimeout(resolve));
let layouts;
try {
    layouts = JSON.parse(document.getElementById('menu-tables').textContent);
} catch (error) {
    notReady('tables')(error);
}
useTables(layouts);
const windows = new Map(layouts.windows.map((w) => [w.className, w]));
// The core, the browser's symbols and the calculators' modules, once the
// module is there and the menu drawn (`ready`); only a calculator uses them.
const session = { core: null, symbols: null, calculators: null, ready: null };

const menu = buildMenu(layouts, windows, session);
// The status line stays, out of sight while all is well.
status.hidden = !failed;
document.getElementById('page').replaceChildren(menu.root, status);
document.title = 'Quirsel';
menu.get(windows.get('Form1').firstShow.focus).focus();

// After the menu's first complete frame (its faces loaded, then one frame
// painted): the module, the calculators' tables and modules, and the
// browser's symbols (Intl's first use takes a while), all at once; and last
// the service worker's registration, which copies the whole site. Asked for
// before the frame, the module's scripts, its compiling and the tables'
// reading took the main thread between the menu's build and its frame.
const drawn = document.fonts.ready
    .then(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))));
const coreReady = drawn.then(() => import('./quirsel.js')).then(({ loadQuirsel }) => loadQuirsel())
    .catch(notReady('module'));
const allTables = drawn.then(() => json('layouts.json')).catch(notReady('tables'));
const calculatorsLoaded = drawn.then(loadCalculators).catch(notReady('calculators'));
const symbolsRead = drawn.then(() => import('./symbols.js')).then(({ browserSymbols }) => browserSymbols())
    .catch(notReady('symbols'));
session.ready = Promise.all([coreReady, allTables, symbolsRead, calculatorsLoaded]).then(([loaded, tables, read, calculators]) => {
    session.core = loaded;
    session.calculators = calculators;
    session.symbols = read ?? loaded.PlainSymbols();
    // For the page's tests and anyone curious: the symbols in use.
    document.documentElement.dataset.decimal = session.symbols.decimal;
    document.documentElement.dataset.grouping = session.symbols.grouping;
    for (const w of tables.windows)
        windows.set(w.className, w);
    document.documentElement.dataset.ready = 'true';
});
session.ready.catch(() => {}).then(() => import('./offline.js'));
