// SPDX-License-Identifier: MIT
// The window of the signal ratio calculator, frmdB.
#include "core/signal_ratio.h"

namespace quirsel {

namespace {

using namespace layout;

// Lays out a calculator window with a worked example beneath it, and builds the view that each
// calculation mode shows. The control table, the two outer geometries and the warning table are
// gathered in kSignalRatioLayout. SignalModeView then adapts the window to a mode through updates
// that find the controls by name, so the names in the table and in the view must agree. Choosing a
// mode returns to the compact geometry; the extended one is requested by CalculateSignalRatio
// through extendedGeometry.
constexpr std::string_view kEntryTip = "inserire i dati e cliccare \"Calcola\"";
constexpr Font kBold{.bold = true};
constexpr Font kEntryFont{.points = 9.75, .bold = true};

// The captions "lblinput1", "lblinput2", "lbloutput1" and "lbloutput2" are placeholders that
// SignalModeView replaces when the mode uses the label. The option indexes equal the values of
// SignalMode and must stay in step with them. Line1 and Line2 share one place and differ in colour
// and width, so they have to be moved together. The example stands inside Shape1, which reaches
// from 4680 to 4680 + 1455 = 6135; Label3 starts at 4560 and so lies across its upper edge as a
// heading.
constexpr Control kControls[] = {
    {.name = "Label1",
     .place = {240, 120, 7215, 615},
     .caption = "Il decibel (dB) è un'unità di misura logaritmica che indica il rapporto esistente tra il segnale "
                "applicato all'ingresso e il segnale prelevato all'uscita di un dispositivo. Il Decibel può "
                "esprimere un guadagno o una attenuazione."},
    {.name = "lblinput1",
     .place = {360, 2640, 1095, 375},
     .caption = "lblinput1",
     .labelFor = "txtinput1",
     .copyable = true},
    {.name = "lbloutput1",
     .place = {3600, 2640, 1095, 375},
     .caption = "lbloutput1",
     .alignment = Alignment::Center,
     .copyable = true},
    {.name = "lbloutput2",
     .place = {5160, 2640, 975, 375},
     .caption = "lbloutput2",
     .alignment = Alignment::Center,
     .copyable = true},
    {.name = "lblinput2",
     .place = {1920, 2640, 1095, 375},
     .caption = "lblinput2",
     .alignment = Alignment::Center,
     .labelFor = "txtinput2",
     .copyable = true},
    {.name = "lblout1",
     .place = {3600, 3360, 1095, 255},
     .font = kBold,
     .foreground = kGreen,
     .alignment = Alignment::Center,
     .copyable = true},
    {.name = "lblout2",
     .place = {5160, 3360, 1095, 255},
     .font = kBold,
     .foreground = kGreen,
     .alignment = Alignment::Center,
     .copyable = true},
    {.name = "Label2",
     .place = {4680, 600, 2775, 255},
     .caption = "per separare i decimali usare il punto",
     .foreground = kBlue,
     .background = Hex(0xC0FFFF),
     .border = true,
     .alignment = Alignment::Center},
    {.name = "lblvariazione", .place = {6360, 2640, 1335, 375}, .foreground = kRed, .copyable = true},
    {.name = "Line1", .kind = Kind::Line, .place = {240, 4440, 7200, 0}, .foreground = Hex(0xC0FFC0), .lineWidth = 2},
    {.name = "Line2", .kind = Kind::Line, .place = {240, 4440, 7200, 0}, .foreground = Hex(0x000000), .lineWidth = 1},
    {.name = "Shape1",
     .kind = Kind::Rectangle,
     .place = {240, 4680, 7335, 1455},
     .foreground = Hex(0x000000),
     .lineWidth = 1},
    {.name = "Label3", .place = {720, 4560, 1695, 255}, .caption = "  Facciamo un esempio "},
    {.name = "Label4",
     .place = {360, 4920, 5175, 255},
     .caption = "In un dispositivo che presenta un guadagno o una attenuazione di DB :"},
    {.name = "Label5",
     .place = {360, 5280, 3495, 255},
     .caption = "se si applica in ingresso una tensione di  :",
     .labelFor = "txtvoltesempio"},
    {.name = "Label6", .place = {5400, 5280, 1935, 255}, .caption = "si ottengono in uscita :"},
    {.name = "Label7", .place = {360, 5640, 1215, 255}, .caption = "in guadagno  : "},
    {.name = "Label8", .place = {4080, 5640, 1455, 255}, .caption = " in attenuazione  : "},
    {.name = "Label9", .place = {1800, 5640, 1335, 255}, .foreground = kNavy, .copyable = true},
    {.name = "Label10", .place = {5760, 5640, 1335, 255}, .foreground = kNavy, .copyable = true},
    {.name = "lbldbesempio", .place = {5640, 4920, 615, 255}, .font = kBold, .foreground = kRed, .copyable = true},
    {.name = "Label11",
     .place = {240, 3960, 3255, 255},
     .caption = " dopo l'inserimento cliccare su CALCOLA  --->",
     .foreground = kBlue,
     .background = Hex(0xFFFFFF),
     .border = true},
    {.name = "Frame1",
     .kind = Kind::Frame,
     .place = {240, 840, 7215, 1575},
     .caption = " Opzioni di calcolo ",
     .foreground = kGreen},
    {.name = "Option1_0",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 0,
     .place = {840, 360, 6135, 195},
     .caption = "NOTI I DECIBEL TROVARE LA VARIAZIONE IN TENSIONE E IN POTENZA",
     .tabIndex = 0},
    {.name = "Option1_1",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 1,
     .place = {840, 720, 6135, 195},
     .caption = "NOTE LE TENSIONI DI ENTRATA E USCITA TROVARE I DECIBEL",
     .tabIndex = 1},
    {.name = "Option1_2",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 2,
     .place = {840, 1080, 6135, 195},
     .caption = "NOTE LE POTENZE DI ENTRATA E USCITA TROVARE I DECIBEL",
     .tabIndex = 2},
    {.name = "txtinput1",
     .kind = Kind::Entry,
     .place = {240, 3360, 1215, 375},
     .font = kEntryFont,
     .background = Hex(0xE0E0E0),
     .toolTip = kEntryTip,
     .tabIndex = 3},
    {.name = "txtinput2",
     .kind = Kind::Entry,
     .place = {1800, 3360, 1215, 375},
     .font = kEntryFont,
     .background = Hex(0xE0E0E0),
     .toolTip = kEntryTip,
     .tabIndex = 4},
    {.name = "cmdcalcola",
     .kind = Kind::Button,
     .place = {4560, 3840, 1335, 495},
     .caption = "CALCOLA",
     .font = kBold,
     .tabIndex = 5},
    {.name = "cmdesci", .kind = Kind::Button, .place = {6120, 3840, 1335, 495}, .caption = "E S C I", .tabIndex = 6},
    {.name = "txtvoltesempio",
     .kind = Kind::Entry,
     .place = {3600, 5160, 975, 405},
     .font = {.points = 9.75},
     .background = Hex(0xFFFFC0),
     .toolTip = "IL CALCOLO E'  INDIPENDENTE DALL'UNITA' DI MISURA",
     .tabIndex = 7},
};

// The names are the keys that a view's geometry refers to, so "compact" must match the text in
// SignalModeView. Both share the left edge and the width; the extended window starts 1000 higher
// and is 1800 taller. At an outer height of 4900 the rows of the example, from 4920 downwards,
// fall below the compact window.
constexpr OuterGeometry kGeometries[] = {
    {"compact", {2100, 2000, 7890, 4900}},
    {"extended", {2100, 1000, 7890, 6700}},
};

// There are two sources of warnings here: the button runs CalculateSignalRatio and leads back to
// the first entry, while the example is calculated from its own box, which keeps the focus.
constexpr WarningFocus kWarningFocus[] = {
    {"cmdcalcola", "txtinput1"},
    {"txtvoltesempio", "txtvoltesempio"},
};

} // namespace

// The client height of 6300 has room for the whole example, whose frame ends at 6135; how much of
// it is seen depends on the outer geometry in force.
constinit const layout::WindowLayout kSignalRatioLayout{
    .className = "frmdB",
    .title = "CONVERSIONI TRA DECIBEL E VARIAZIONI DI SEGNALE",
    .clientWidth = 7770,
    .clientHeight = 6300,
    .geometries = kGeometries,
    .controls = kControls,
    .warningFocus = kWarningFocus,
};

// Each mode writes the visibility of the same five controls, whether shown or hidden, so the
// result does not depend on the mode that was selected before. Captions are written just for the
// labels that the mode shows; a hidden label keeps its old text until a mode needs it again.
layout::View SignalModeView(SignalMode mode)
{
    // Decibels take one entry and give two results, while both pair modes take two entries and
    // give one, so this single flag decides the visibility for all three.
    const bool decibels = mode == SignalMode::Decibels;
    // The geometry goes back to compact because the example belongs to a decibel calculation,
    // which asks for the extended window itself. lblvariazione is hidden in every mode since its
    // text describes the previous pair; the next successful pair calculation sets it and shows it
    // again.
    layout::View view{.geometry = "compact",
                      .updates = {
                          {.name = "lblinput2", .visible = !decibels},
                          {.name = "txtinput2", .visible = !decibels},
                          {.name = "lbloutput2", .visible = decibels},
                          {.name = "lblout2", .visible = decibels},
                          {.name = "lblvariazione", .visible = false},
                      }};
    // Appends to the updates already in the view, so a label can occur twice: in the voltage mode
    // lblinput2 is first made visible and then given its caption by a separate update.
    auto caption = [&view](std::string_view name, std::string_view text) {
        view.updates.push_back({.name = name, .caption = text});
    };
    switch (mode) {
    case SignalMode::Decibels:
        caption("lblinput1", "DECIBEL");
        caption("lbloutput1", "RAPPORTO  in TENSIONE");
        caption("lbloutput2", "RAPPORTO in POTENZA");
        break;
    // The first entry is the input and the second the output, the order CalculateSignalRatio
    // relies on when it calls a larger second value a gain. Swapping these two captions would
    // reverse the meaning of its result; the same holds for the powers below.
    case SignalMode::Voltages:
        caption("lblinput1", "TENSIONE ENTRATA");
        caption("lblinput2", "TENSIONE USCITA");
        caption("lbloutput1", "DECIBEL");
        break;
    case SignalMode::Powers:
        caption("lblinput1", "POTENZA ENTRATA");
        caption("lblinput2", "POTENZA USCITA");
        caption("lbloutput1", "DECIBEL");
        break;
    }
    return view;
}

} // namespace quirsel
