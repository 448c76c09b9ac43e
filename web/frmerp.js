// SPDX-License-Identifier: MIT
// The radiated power calculator (src/widgets/frmerp.cpp): the effective
// radiated power from the power, frequency, cable, connectors and gain.
// Its handlers, on the events of the desktop window; `session`: the core
// and the browser's symbols.
export function wire(w, { core, symbols }) {
    w.get('cmdcalcola').addEventListener('click', async () => {
        const r = core.CalculateRadiatedPower({
            frequenza: w.text('txtfrequenza'), potenza: w.text('txtW'), lunghezza: w.text('txtlunghezza'),
            connettori: w.text('txtnr'), guadagno: w.text('txtguadagno'),
        }, w.selectedIndex(), symbols);
        await w.warnIfRaised(r.warning, 'cmdcalcola');
        w.writeIfSet('lblerp', r.lblerp);
        w.writeIfSet('lblpt', r.lblpt);
    });
}
