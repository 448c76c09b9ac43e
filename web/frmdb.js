// SPDX-License-Identifier: MIT
// The signal ratio calculator (src/widgets/frmdb.cpp): decibels to voltage
// and power ratios and back, and its worked example.
// Its handlers, on the events of the desktop window; `session`: the core
// and the browser's symbols.
export function wire(w, { core, symbols }) {
    const view = w.table.optionViews;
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
}
