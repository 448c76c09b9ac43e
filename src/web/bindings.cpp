// SPDX-License-Identifier: MIT
// The core for the web page: plain C functions that quirsel.js calls.
//
// Texts come in as UTF-8 (the decimal and grouping symbols as two texts) and
// results go out as JSON text, one object per call, with the member names of
// the core's result structs: a caption that is not written is null, a
// warning is {"text": ..., "title": ...}. A returned text stays valid until
// the next call. Each calculator's stored values live in the module, across
// calls, as they outlive the desktop's windows.
#include "core/layouts.h"
#include "core/microvolt_level.h"
#include "core/numbers.h"
#include "core/power_level.h"
#include "core/radiated_power.h"
#include "core/signal_ratio.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

using namespace quirsel;

namespace {

SignalRatioStore signalRatioStore;
PowerLevelStore powerLevelStore;
MicrovoltLevelStore microvoltLevelStore;
RadiatedPowerStore radiatedPowerStore;

// The text the last call returned.
std::string reply;

// A JSON object written member by member.
class Json {
public:
    Json() { out_ = "{"; }

    Json &text(std::string_view name, std::string_view value)
    {
        key(name);
        quote(value);
        return *this;
    }
    Json &text(std::string_view name, const std::optional<std::string> &value)
    {
        if (value)
            return text(name, std::string_view(*value));
        return null(name);
    }
    Json &text(std::string_view name, const std::optional<std::string_view> &value)
    {
        if (value)
            return text(name, std::string_view(*value));
        return null(name);
    }
    Json &boolean(std::string_view name, bool value)
    {
        key(name);
        out_ += value ? "true" : "false";
        return *this;
    }
    Json &null(std::string_view name)
    {
        key(name);
        out_ += "null";
        return *this;
    }
    Json &object(std::string_view name, const std::string &json)
    {
        key(name);
        out_ += json;
        return *this;
    }
    Json &warning(const std::optional<Warning> &value)
    {
        if (!value)
            return null("warning");
        return object("warning", Json().text("text", value->message).text("title", value->title).str());
    }
    Json &loadCaptions(std::string_view name, const std::optional<LoadCaptions> &value)
    {
        if (!value)
            return null(name);
        return object(name, Json().text("Label5", value->Label5).text("Label6", value->Label6).str());
    }

    std::string str() const { return out_ + "}"; }

private:
    void key(std::string_view name)
    {
        if (out_.size() > 1)
            out_ += ',';
        quote(name);
        out_ += ':';
    }
    // UTF-8 passes through; quotes, backslashes and control characters are
    // escaped.
    void quote(std::string_view s)
    {
        out_ += '"';
        for (const char c : s) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
};

const char *Reply(std::string text)
{
    reply = std::move(text);
    return reply.c_str();
}

NumberSymbols Symbols(const char *decimal, const char *grouping) { return {decimal, grouping}; }

// An option index from the page; negative when no option is selected.
template <typename Option>
std::optional<Option> OptionOf(int index, int count)
{
    if (index < 0 || index >= count)
        return std::nullopt;
    return static_cast<Option>(index);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE double quirsel_parse_number(const char *text) { return ParseNumber(text); }

// The patterns in use, as a JSON array of their texts.
EMSCRIPTEN_KEEPALIVE const char *quirsel_patterns_in_use()
{
    std::string out = "[";
    for (const Pattern &p : kPatternsInUse) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        out += p.text(); // digits, "#", "," and "." only
        out += '"';
    }
    return Reply(out + "]");
}

// The text of a value in one of the patterns in use, of the value as a
// double or, with `single` not zero, as the nearest single; null for a
// pattern not in use.
EMSCRIPTEN_KEEPALIVE const char *quirsel_format_by_pattern(double value, const char *pattern, int single,
                                                           const char *decimal, const char *grouping)
{
    for (const Pattern &p : kPatternsInUse) {
        if (std::string_view(p.text()) == pattern) {
            const NumberSymbols symbols = Symbols(decimal, grouping);
            return Reply(single ? FormatByPattern(ToSingle(value), p, symbols) : FormatByPattern(value, p, symbols));
        }
    }
    return nullptr;
}

EMSCRIPTEN_KEEPALIVE const char *quirsel_calculate_signal_ratio(int mode, const char *input1, const char *input2,
                                                                const char *decimal, const char *grouping)
{
    const SignalRatioResult r = CalculateSignalRatio(signalRatioStore, OptionOf<SignalMode>(mode, 3), input1,
                                                     input2, Symbols(decimal, grouping));
    return Reply(Json()
                     .warning(r.warning)
                     .boolean("extendedGeometry", r.extendedGeometry)
                     .text("lblout1", r.lblout1)
                     .text("lblout2", r.lblout2)
                     .text("lbldbesempio", r.lbldbesempio)
                     .text("lblvariazione", r.lblvariazione)
                     .str());
}

EMSCRIPTEN_KEEPALIVE const char *quirsel_calculate_example(const char *voltage, const char *decimal,
                                                           const char *grouping)
{
    const ExampleResult r = CalculateExample(signalRatioStore, voltage, Symbols(decimal, grouping));
    return Reply(Json().warning(r.warning).text("Label9", r.Label9).text("Label10", r.Label10).str());
}

EMSCRIPTEN_KEEPALIVE const char *quirsel_convert_power_level(int conversion, const char *entry, const char *decimal,
                                                             const char *grouping)
{
    const PowerLevelResult r = ConvertPowerLevel(powerLevelStore, OptionOf<PowerConversion>(conversion, 3), entry,
                                                 Symbols(decimal, grouping));
    return Reply(Json()
                     .warning(r.warning)
                     .text("lblout1", r.lblout1)
                     .text("lblout2", r.lblout2)
                     .text("lbl50", r.lbl50)
                     .text("lbl75", r.lbl75)
                     .text("lbloutput2", r.lbloutput2)
                     .loadCaptions("loadCaptions", r.loadCaptions)
                     .str());
}

// The captions that selecting an option writes; `label5` and `label6` are
// the captions shown over the two voltages.
EMSCRIPTEN_KEEPALIVE const char *quirsel_select_power_conversion(int conversion, const char *label5,
                                                                 const char *label6)
{
    const std::optional<PowerConversion> option = OptionOf<PowerConversion>(conversion, 3);
    if (!option)
        return nullptr;
    const PowerUnitCaptions c = SelectPowerConversion(*option, LoadCaptions{label5, label6});
    return Reply(Json()
                     .text("lblinput", c.lblinput)
                     .text("lbloutput1", c.lbloutput1)
                     .text("lbloutput2", c.lbloutput2)
                     .boolean("showLabel2", c.showLabel2)
                     .loadCaptions("loadCaptions", c.loadCaptions)
                     .str());
}

// `direction` is the selected option: 0 converts microvolts, any other dBµV.
EMSCRIPTEN_KEEPALIVE const char *quirsel_convert_microvolt_level(int direction, const char *entry,
                                                                 const char *decimal, const char *grouping)
{
    const MicrovoltDirection d = direction == 0 ? MicrovoltDirection::Microvolts
                                                : MicrovoltDirection::DecibelMicrovolts;
    const MicrovoltLevelResult r = ConvertMicrovoltLevel(microvoltLevelStore, d, entry, Symbols(decimal, grouping));
    return Reply(Json().warning(r.warning).text("lblout", r.lblout).str());
}

EMSCRIPTEN_KEEPALIVE const char *quirsel_microvolt_captions(int direction)
{
    const MicrovoltCaptions c = CaptionsFor(direction == 0 ? MicrovoltDirection::Microvolts
                                                           : MicrovoltDirection::DecibelMicrovolts);
    return Reply(Json().text("lblinput", c.lblinput).text("lbloutput", c.lbloutput).str());
}

// `cable` is the selected cable option, negative when none is.
EMSCRIPTEN_KEEPALIVE const char *quirsel_calculate_radiated_power(const char *frequenza, const char *potenza,
                                                                  const char *lunghezza, const char *connettori,
                                                                  const char *guadagno, int cable,
                                                                  const char *decimal, const char *grouping)
{
    const RadiatedPowerEntries entries{frequenza, potenza, lunghezza, connettori, guadagno};
    const std::optional<int> option = cable < 0 ? std::nullopt : std::optional<int>(cable);
    const RadiatedPowerResult r =
        CalculateRadiatedPower(radiatedPowerStore, entries, option, Symbols(decimal, grouping));
    return Reply(Json().warning(r.warning).text("lblerp", r.lblerp).text("lblpt", r.lblpt).str());
}

// The symbols of the C locale, {"decimal": ".", "grouping": ","}: the page's
// for a browser language that names no locale it knows.
EMSCRIPTEN_KEEPALIVE const char *quirsel_plain_symbols()
{
    const NumberSymbols symbols = PlainSymbols();
    return Reply(Json()
                     .text("decimal", std::string_view(symbols.decimal))
                     .text("grouping", std::string_view(symbols.grouping))
                     .str());
}

// Every window's layout table, its decisions and the menu's title, as the
// JSON of LayoutsJson(); what the page draws from.
EMSCRIPTEN_KEEPALIVE const char *quirsel_layouts_json() { return Reply(LayoutsJson()); }

// What selecting a conversion shows, as the JSON of ViewJson(); `label5` and
// `label6` are the captions shown over the two voltages. Null for no option.
EMSCRIPTEN_KEEPALIVE const char *quirsel_power_conversion_view(int conversion, const char *label5, const char *label6)
{
    const std::optional<PowerConversion> option = OptionOf<PowerConversion>(conversion, 3);
    if (!option)
        return nullptr;
    return Reply(ViewJson(PowerConversionView(*option, LoadCaptions{label5, label6})));
}

} // extern "C"
