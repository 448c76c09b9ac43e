// SPDX-License-Identifier: MIT
// The window of the power level converter, frmdBW.
#include "core/power_level.h"

namespace quirsel {

namespace {

using namespace layout;

// Lays out a converter window as constant data and builds the view that a change of its option
// shows. The control table and the warning table are gathered in kPowerLevelLayout, which other
// files reach through the extern declaration in the header. PowerConversionView asks
// SelectPowerConversion for the unit captions and turns them into updates that address the
// controls by name. Those names are plain strings, so a control renamed in the table has to be
// renamed in the view as well.
constexpr Font kBold{.bold = true};

// The indexes of the three options equal the values of PowerConversion, so reordering one side
// means reordering the other. lblinput, lbloutput1 and lbloutput2 have no caption here because
// PowerConversionView supplies it. Label5 and Label6 start with the design captions, which differ
// from both the volt and the millivolt captions.
constexpr Control kControls[] = {
    {.name = "Label1",
     .place = {240, 240, 7335, 255},
     .caption = "Il dBWatt (dBW) e il dBmilliwatt (dBm) sono unità di misura di un guadagno o di una attenuazione",
     .alignment = Alignment::Center},
    {.name = "lblinput", .place = {480, 2160, 975, 375}, .font = kBold, .labelFor = "txtinput", .copyable = true},
    {.name = "lbloutput1", .place = {1800, 2160, 975, 375}, .font = kBold, .copyable = true},
    {.name = "lbloutput2", .place = {3360, 2160, 975, 375}, .font = kBold, .copyable = true},
    {.name = "Label5",
     .place = {4920, 1920, 975, 375},
     .caption = kDesignLoadCaptions.Label5,
     .font = kBold,
     .copyable = true},
    {.name = "Label6",
     .place = {6480, 1920, 975, 375},
     .caption = kDesignLoadCaptions.Label6,
     .font = kBold,
     .copyable = true},
    {.name = "lblout1", .place = {1800, 2640, 1335, 375}, .font = kBold, .foreground = kBlue, .copyable = true},
    {.name = "lblout2", .place = {3360, 2640, 1335, 375}, .font = kBold, .foreground = kBlue, .copyable = true},
    {.name = "lbl50", .place = {4920, 2640, 1335, 375}, .font = kBold, .foreground = kBlue, .copyable = true},
    {.name = "lbl75", .place = {6480, 2640, 1215, 375}, .font = kBold, .foreground = kBlue, .copyable = true},
    {.name = "Label2",
     .place = {240, 3600, 3255, 255},
     .caption = "calcolabili da da 1 picoWatt a 100 KiloWatt",
     .foreground = Hex(0x0000C0),
     .visible = false},
    {.name = "Frame1", .kind = Kind::Frame, .place = {120, 720, 7575, 615}, .caption = " Opzioni "},
    {.name = "Option1_0",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 0,
     .place = {360, 240, 1815, 255},
     .caption = "Da dBW a Watt",
     .tabIndex = 0},
    {.name = "Option1_1",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 1,
     .place = {3000, 240, 1815, 255},
     .caption = "Da dBm a Watt",
     .tabIndex = 1},
    {.name = "Option1_2",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 2,
     .place = {5520, 240, 1575, 255},
     .caption = "Da Watt a dBW",
     .tabIndex = 2},
    {.name = "txtinput",
     .kind = Kind::Entry,
     .place = {360, 2640, 855, 375},
     .font = {.points = 9.75, .bold = true},
     .foreground = kBlue,
     .background = Hex(0xFFFFC0),
     .toolTip = "inserisci il valore selezionato",
     .tabIndex = 3},
    {.name = "cmdesci",
     .kind = Kind::Button,
     .place = {6600, 3360, 1095, 615},
     .caption = "E S C I",
     .font = kBold,
     .tabIndex = 4},
};

// Both names are the same because the conversion runs on a change of txtinput itself, and its
// warnings send the focus back there.
constexpr WarningFocus kWarningFocus[] = {
    {"txtinput", "txtinput"},
};

} // namespace

constinit const layout::WindowLayout kPowerLevelLayout{
    .className = "frmdBW",
    .title = "Conversioni dBWatt - dBmilliWatt in Watt",
    .clientWidth = 7845,
    .clientHeight = 4185,
    .controls = kControls,
    .warningFocus = kWarningFocus,
    .optionEmpties = "txtinput",
};

layout::View PowerConversionView(PowerConversion conversion, const LoadCaptions &shown)
{
    const PowerUnitCaptions captions = SelectPowerConversion(conversion, shown);
    // No geometry is named, since this layout lists none. Label2 is written for each option, so
    // leaving the dBm conversion hides it again.
    layout::View view{.geometry = {},
                      .updates = {
                          {.name = "lblinput", .caption = captions.lblinput},
                          {.name = "lbloutput1", .caption = captions.lbloutput1},
                          {.name = "lbloutput2", .caption = captions.lbloutput2},
                          {.name = "Label2", .visible = captions.showLabel2},
                      }};
    // Set when the millivolt captions are showing and the new option is not dBm. For example, -40
    // dBm is 0.1 microwatt and brings the millivolt captions; choosing watts then restores the
    // volt captions here. Otherwise no update is added and both labels keep their text.
    if (captions.loadCaptions) {
        view.updates.push_back({.name = "Label5", .caption = captions.loadCaptions->Label5});
        view.updates.push_back({.name = "Label6", .caption = captions.loadCaptions->Label6});
    }
    return view;
}

} // namespace quirsel
