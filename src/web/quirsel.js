// SPDX-License-Identifier: MIT
// The core's number rules and calculations for the web page, over the
// WebAssembly module quirsel-core.js (src/web/bindings.cpp):
//
//   import { loadQuirsel } from './quirsel.js';
//   const core = await loadQuirsel();
//   core.ConvertPowerLevel(0, '3', { decimal: '.', grouping: ',' });
//
// Functions carry the core's names; results are plain objects with the
// member names of the core's result structs (a caption not written is null,
// a warning is { text, title }). Each load is a module of its own, with its
// own stored values, kept across calls.
import createQuirselCore from './quirsel-core.js';

export async function loadQuirsel(moduleOptions = {}) {
    const m = await createQuirselCore(moduleOptions);

    // Calls an exported function with its text arguments copied into the
    // module's memory (as UTF-8, on the heap: entries can be long).
    function call(name, args) {
        const held = [];
        try {
            const values = args.map((a) => {
                if (typeof a !== 'string')
                    return a;
                const size = m.lengthBytesUTF8(a) + 1;
                const at = m._malloc(size);
                m.stringToUTF8(a, at, size);
                held.push(at);
                return at;
            });
            return m['_' + name](...values);
        } finally {
            held.forEach((at) => m._free(at));
        }
    }
    function text(name, ...args) {
        const at = call(name, args);
        if (at === 0)
            throw new RangeError(`${name}: argument out of range`);
        return m.UTF8ToString(at);
    }
    const object = (name, ...args) => JSON.parse(text(name, ...args));
    // An option's index; none selected (null) is -1.
    const option = (index) => {
        const n = Number(index ?? -1);
        return Number.isInteger(n) ? n : -1;
    };
    const string = (value) => String(value ?? '');
    function pair(symbols) {
        if (typeof symbols?.decimal !== 'string' || typeof symbols?.grouping !== 'string')
            throw new TypeError('symbols must be { decimal, grouping }, two texts');
        return [symbols.decimal, symbols.grouping];
    }

    return Object.freeze({
        // Every window's table, decisions and the menu's title (docs/layout.md).
        LayoutsJson: () => object('quirsel_layouts_json'),
        ParseNumber: (entry) => call('quirsel_parse_number', [string(entry)]),
        // The C locale's symbols, { decimal: '.', grouping: ',' }.
        PlainSymbols: () => object('quirsel_plain_symbols'),
        // The texts of the patterns the calculators use.
        kPatternsInUse: Object.freeze(object('quirsel_patterns_in_use')),
        // pattern: one of kPatternsInUse; single: the value as the nearest single.
        FormatByPattern: (value, pattern, symbols, { single = false } = {}) =>
            text('quirsel_format_by_pattern', Number(value), string(pattern), single ? 1 : 0, ...pair(symbols)),
        // mode: 0 dB, 1 voltages, 2 powers, null for none selected.
        CalculateSignalRatio: (mode, input1, input2, symbols) =>
            object('quirsel_calculate_signal_ratio', option(mode), string(input1), string(input2),
                   ...pair(symbols)),
        CalculateExample: (voltage, symbols) =>
            object('quirsel_calculate_example', string(voltage), ...pair(symbols)),
        // conversion: 0 dBW, 1 dBm, 2 watts, null for none selected.
        ConvertPowerLevel: (conversion, entry, symbols) =>
            object('quirsel_convert_power_level', option(conversion), string(entry), ...pair(symbols)),
        // shown: the captions over the two voltages, { Label5, Label6 }.
        SelectPowerConversion: (conversion, shown) =>
            object('quirsel_select_power_conversion', option(conversion), string(shown.Label5),
                   string(shown.Label6)),
        // What selecting a conversion shows, a view { geometry, updates }.
        PowerConversionView: (conversion, shown) =>
            object('quirsel_power_conversion_view', option(conversion), string(shown.Label5),
                   string(shown.Label6)),
        // direction: the option selected, 0 for microvolts, any other for dBµV.
        ConvertMicrovoltLevel: (direction, entry, symbols) =>
            object('quirsel_convert_microvolt_level', option(direction), string(entry), ...pair(symbols)),
        MicrovoltCaptionsFor: (direction) => object('quirsel_microvolt_captions', option(direction)),
        // entries: { frequenza, potenza, lunghezza, connettori, guadagno };
        // cable: the cable option, null for none selected.
        CalculateRadiatedPower: (entries, cable, symbols) =>
            object('quirsel_calculate_radiated_power', string(entries.frequenza), string(entries.potenza),
                   string(entries.lunghezza), string(entries.connettori), string(entries.guadagno),
                   option(cable), ...pair(symbols)),
    });
}
