// SPDX-License-Identifier: MIT
// The power level converter (src/widgets/frmdbw.cpp): dBW, dBm and watts,
// with the voltage across 50 and 75 ohm.
// Its handlers, on the events of the desktop window; `session`: the core
// and the browser's symbols.
export function wire(w, { core, symbols }) {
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
}
