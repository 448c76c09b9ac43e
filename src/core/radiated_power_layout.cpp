// SPDX-License-Identifier: MIT
// The window of the radiated power calculator, frmERP.
#include "core/radiated_power.h"

namespace quirsel {

namespace {

using namespace layout;

// Lays out the window in which the five entries, the cable and the two results of the radiated
// power calculation appear. It holds constant data and no logic: the control table and the warning
// table feed kRadiatedPowerLayout, the one object visible outside. The entry boxes and the cable
// option provide what CalculateRadiatedPower takes, and lblerp and lblpt are the labels its result
// fields are named after.
constexpr std::string_view kAdaptTip = "IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE";
constexpr Font kEntryFont{.points = 9.75, .bold = true};

// The index of a cable option is the number that CalculateRadiatedPower receives as its cable and
// passes to LookupLineLoss, so a new or moved option must agree with the loss table and not just
// with the order on screen. Options are placed relative to Frame1: the one with index 4 starts at
// 1800 and is 255 high, so it ends at 2055, inside the frame's height of 2295. The tab order
// follows tabIndex, which is why the options with index 3 and 4, numbered 10 and 11, come after
// the buttons at 8 and 9.
constexpr Control kControls[] = {
    {.name = "Label1",
     .place = {240, 240, 6495, 615},
     .caption = "LA POTENZA EFFETTIVA IRRADIATA E' FUNZIONE DELLA POTENZA DEL TX, DELLA FREQUENZA,  DELLA LUNGHEZZA  "
                "E  QUALITA' DELLA LINEA,   DELLE PERDITE COMPLESSIVE E DEL GUADAGNO DELL'ANTENNA - VIENE "
                "DENOMINATA \" E R P \""},
    {.name = "Label2", .place = {240, 1200, 1815, 255}, .caption = "FREQUENZA in MHz", .labelFor = "txtfrequenza"},
    {.name = "Label3", .place = {240, 1680, 2535, 255}, .caption = "POTENZA D' USCITA TX in Watt", .labelFor = "txtW"},
    {.name = "Label4",
     .place = {240, 2160, 2415, 255},
     .caption = "LUNGHEZZA DEL COAX in mt",
     .labelFor = "txtlunghezza"},
    {.name = "Label5", .place = {240, 2640, 2535, 255}, .caption = "NR. DEI CONNETTORI USATI", .labelFor = "txtnr"},
    {.name = "Label6",
     .place = {240, 3120, 3015, 495},
     .caption = "GUADAGNO ISO DELL'ANTENNA in dB (dipolo 1/2 onda =  + 2.1 dB dipolo ISO)",
     .labelFor = "txtguadagno"},
    {.name = "Frame1",
     .kind = Kind::Frame,
     .place = {4800, 1080, 1575, 2295},
     .caption = " Tipi di cavo ",
     .foreground = kBlue,
     .toolTip = "NATURALMENTE IMPEDENZE DIVERSE DEVONO ESSERE ADATTATE"},
    {.name = "Option1_0",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 0,
     .place = {240, 360, 855, 355},
     .caption = "RG 58",
     .tabIndex = 0},
    {.name = "Option1_1",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 1,
     .place = {240, 720, 1215, 255},
     .caption = "RG 8 - 213",
     .tabIndex = 1},
    {.name = "Option1_2",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 2,
     .place = {240, 1080, 1095, 255},
     .caption = "TV 6.8 mm",
     .toolTip = kAdaptTip,
     .tabIndex = 2},
    {.name = "txtfrequenza",
     .kind = Kind::Entry,
     .place = {3360, 1080, 735, 375},
     .font = kEntryFont,
     .foreground = kBlue,
     .tabIndex = 3},
    {.name = "txtW",
     .kind = Kind::Entry,
     .place = {3360, 1560, 735, 375},
     .font = kEntryFont,
     .foreground = kBlue,
     .toolTip = "POTENZA MEDIA AL WATTMETRO",
     .tabIndex = 4},
    {.name = "txtlunghezza",
     .kind = Kind::Entry,
     .place = {3360, 2040, 735, 375},
     .font = kEntryFont,
     .foreground = kBlue,
     .tabIndex = 5},
    {.name = "txtnr",
     .kind = Kind::Entry,
     .place = {3360, 2520, 735, 375},
     .font = kEntryFont,
     .foreground = kBlue,
     .tabIndex = 6},
    {.name = "txtguadagno",
     .kind = Kind::Entry,
     .place = {3360, 3000, 735, 375},
     .font = kEntryFont,
     .foreground = kBlue,
     .toolTip = "guadagno dell'ant. rispetto al dipolo isotropico",
     .tabIndex = 7},
    {.name = "cmdcalcola", .kind = Kind::Button, .place = {5760, 3600, 975, 495}, .caption = "CALCOLA", .tabIndex = 8},
    {.name = "cmdesci", .kind = Kind::Button, .place = {5760, 4320, 975, 495}, .caption = "E S C I", .tabIndex = 9},
    {.name = "lblerp", .place = {240, 3720, 4335, 255}, .font = kEntryFont, .foreground = kRed, .copyable = true},
    {.name = "Option1_3",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 3,
     .place = {240, 1440, 1095, 255},
     .caption = "RG 217",
     .tabIndex = 10},
    {.name = "lblpt", .place = {240, 4200, 4455, 255}, .font = {.points = 9.75}, .copyable = true},
    {.name = "Option1_4",
     .kind = Kind::Option,
     .parent = "Frame1",
     .index = 4,
     .place = {240, 1800, 1095, 255},
     .caption = "RG 62",
     .toolTip = kAdaptTip,
     .tabIndex = 11},
    {.name = "Label7", .place = {240, 4560, 4455, 255}, .caption = "I RISULTATI SONO OVVIAMENTE TEORICI ED INDICATIVI"},
};

// The first name is the control whose action raised the warning, the second the one that gets the
// focus. All warnings of the calculation come from the button, and they lead back to the first
// entry box.
constexpr WarningFocus kWarningFocus[] = {
    {"cmdcalcola", "txtfrequenza"},
};

} // namespace

// The client size leaves a margin around the controls: the rightmost ones end at 5760 + 975 = 6735
// of 6975, the lowest at 4320 + 495 = 4815 of 5025. Moving a control beyond these edges means
// enlarging the window too.
constinit const layout::WindowLayout kRadiatedPowerLayout{
    .className = "frmERP",
    .title = "POTENZA EFFETTIVA IRRADIATA - E R P",
    .clientWidth = 6975,
    .clientHeight = 5025,
    .controls = kControls,
    .warningFocus = kWarningFocus,
};

} // namespace quirsel
