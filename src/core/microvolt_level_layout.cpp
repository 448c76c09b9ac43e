// SPDX-License-Identifier: MIT
// The window of the microvolt level converter, frmdBmicrovolt.
#include "core/microvolt_level.h"

namespace quirsel {

namespace {

using namespace layout;

// Fixed control tables and small view builders describe the converter's window as data. The layout
// constant ties the control and focus tables together, while the functions return partial updates
// that refer to controls by name, so a renamed control must be renamed in every table and update
// that mentions it. The two captions that depend on the direction are left out of the table and
// come from CaptionsFor through MicrovoltOptionView.
constexpr Control kControls[] = {
    {.name = "Label1",
     .place = {240, 120, 5655, 615},
     .caption = "Il dB microvolt E' UNA UNITA' DI MISURA, USATA IN CAMPO TELEVISIVO, CHE ESPRIME IL GUADAGNO O L' "
                "ATTENUAZIONE IN TENSIONE SU DI UN CARICO DA 75 OHM."},
    {.name = "Frame1", .kind = Kind::Frame, .place = {240, 1080, 5655, 855}, .caption = " Opzioni di calcolo  "},
    {.name = "Option1_0",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 0,
     .place = {360, 360, 2415, 195},
     .caption = "da microvolt a dBmicrovolt",
     .tabIndex = 0},
    {.name = "Option1_1",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 1,
     .place = {3480, 360, 2055, 195},
     .caption = "da dBmicroV a microvolt",
     .tabIndex = 1},
    {.name = "lblinput",
     .place = {360, 2280, 2775, 255},
     .font = {.points = 9.75},
     .labelFor = "txtin",
     .copyable = true},
    {.name = "lbloutput",
     .place = {360, 2880, 2775, 255},
     .font = {.points = 9.75},
     .visible = false,
     .copyable = true},
    {.name = "txtin",
     .kind = Kind::Entry,
     .place = {3360, 2160, 1335, 375},
     .font = {.points = 9.75, .bold = true},
     .foreground = kBlue,
     .background = Hex(0xFFFFC0),
     .tabIndex = 2},
    {.name = "lblout", .place = {3360, 2880, 2055, 255}, .font = {.points = 9.75, .bold = true}, .copyable = true},
    {.name = "cmdesci", .kind = Kind::Button, .place = {5040, 3240, 975, 495}, .caption = "E S C I", .tabIndex = 3},
    {.name = "Label2",
     .place = {360, 3360, 3735, 255},
     .caption = "usare il punto del tastierino numerico per i decimali",
     .background = Hex(0xC0C0FF),
     .border = true,
     .alignment = Alignment::Center},
};

// Every warning of ConvertMicrovoltLevel concerns the text in txtin, so the focus belongs there.
constexpr WarningFocus kWarningFocus[] = {
    {"txtin", "txtin"},
};

} // namespace

// constinit makes the compiler reject an initializer that would need to run at startup, so code in
// other files can read this layout during its own static initialization.
constinit const layout::WindowLayout kMicrovoltLevelLayout{
    .className = "frmdBmicrovolt",
    .title = "dBmicrovolt RIFERITO AD IMPEDENZE DI 75 Ohm",
    .clientWidth = 6150,
    .clientHeight = 3840,
    .controls = kControls,
    .warningFocus = kWarningFocus,
    .optionEmpties = "txtin",
};

MicrovoltDirection EffectiveDirection(std::optional<MicrovoltDirection> selected)
{
    // With nothing selected, an entry of 40 is taken as dBµV and gives 10^(40/20) = 100.
    return selected.value_or(MicrovoltDirection::DecibelMicrovolts);
}

layout::View MicrovoltOptionView(MicrovoltDirection direction)
{
    const MicrovoltCaptions captions = CaptionsFor(direction);
    // The captions are views of string literals in CaptionsFor, so their text outlives the local
    // struct.
    return {.geometry = {},
            .updates = {
                {.name = "lblinput", .caption = captions.lblinput},
                {.name = "lbloutput", .caption = captions.lbloutput},
            }};
}

// Needs no direction: the caption text is set separately by MicrovoltOptionView, and this update
// only reveals it.
layout::View MicrovoltEntryView() { return {.geometry = {}, .updates = {{.name = "lbloutput", .visible = true}}}; }

} // namespace quirsel
