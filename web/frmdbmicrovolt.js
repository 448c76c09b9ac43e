// SPDX-License-Identifier: MIT
// The microvolt level converter (src/widgets/frmdbmicrovolt.cpp):
// microvolts to dBµV and back.
// Its handlers, on the events of the desktop window; `session`: the core
// and the browser's symbols.
export function wire(w, { core, symbols }) {
    w.onOptionSelected = async () => {
        // Recomputes 0 in the new direction when the box held text.
        await w.emptyOptionEntry();
        w.showView(w.table.optionViews[w.selectedIndex()]);
    };
    w.onChange.set('txtin', async () => {
        const r = core.ConvertMicrovoltLevel(w.selectedIndex(), w.text('txtin'), symbols);
        await w.warnIfRaised(r.warning, 'txtin');
        w.writeIfSet('lblout', r.lblout);
        w.showView(w.table.changeView);
    });
}
