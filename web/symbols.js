// SPDX-License-Identifier: MIT
// The browser language's symbols, by the desktop's rule for LANG
// (src/widgets/locale_symbols.cpp): the decimal point ("." if there is none)
// and the group separator as it is. A language that names no locale Intl
// knows ("C", "", "x-bad", "zz") has none (null): the page then takes the
// desktop's C locale, the core's plain symbols.
export function browserSymbols() {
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
