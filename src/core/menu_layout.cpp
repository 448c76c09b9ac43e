// SPDX-License-Identifier: MIT
#include "core/menu_layout.h"

namespace quirsel {

namespace {

using namespace layout;

// Constant tables describe the main menu as data: a control list, the window that takes it in, and
// a layered title kept apart from both. With constinit, neither exported table can depend on
// initialisation at run time. One grey serves the window and its four wide buttons, so changing it
// alters them together.
constexpr Rgb kFace = Hex(0xC0C0C0);
// Shared by Label1 and Label2, which overlap with the same word, 50 twips apart across and 10
// down; differing fonts would spoil the match.
constexpr Font kSignature{.points = 13.5, .bold = true};

// Focus order rests on tabIndex, not on list position: cmdesci precedes the wide buttons here yet
// has 4, after their 0 to 3.
constexpr Control kControls[] = {
    {.name = "Label1",
     .place = {200, 4200, 1095, 375},
     .caption = "ZORVAN",
     .font = kSignature,
     .foreground = Hex(0xFFFFFF)},
    {.name = "Label2",
     .place = {150, 4210, 1095, 350},
     .caption = "ZORVAN",
     .font = kSignature,
     .foreground = Hex(0x000000),
     .transparent = true},
    {.name = "Shape1",
     .kind = Kind::Rectangle,
     .place = {0, 0, 7395, 5010},
     .foreground = Hex(0x000000),
     .lineWidth = 2},
    {.name = "cmdesci",
     .kind = Kind::PictureButton,
     .place = {6240, 4200, 855, 495},
     .background = Hex(0x00C0C0),
     .tabIndex = 4,
     .picture = "exit",
     .accessibleName = "ESCI"},
    {.name = "Command1",
     .kind = Kind::Button,
     .place = {120, 1800, 7095, 495},
     .caption = "CALCOLA LE RELAZIONI TRA DECIBEL - TENSIONE -  POTENZA",
     .background = kFace,
     .tabIndex = 0,
     .opens = "frmdB"},
    {.name = "Command2",
     .kind = Kind::Button,
     .place = {120, 2400, 7095, 495},
     .caption = "EFFETTUA LA CONVERSIONE TRA DBWATT -  DBmilliWATT - WATT ",
     .background = kFace,
     .tabIndex = 1,
     .opens = "frmdBW"},
    {.name = "Command3",
     .kind = Kind::Button,
     .place = {120, 3000, 7095, 495},
     .caption = "EFFETTUA LA CONVERSIONE TRA DBmicroVOLT E TENSIONE ",
     .background = kFace,
     .tabIndex = 2,
     .opens = "frmdBmicrovolt"},
    {.name = "Command4",
     .kind = Kind::Button,
     .place = {120, 3600, 7095, 495},
     .caption = "ATTENUAZIONE IN dB DI UNA LINEA E POTENZA IRRADIATA",
     .background = kFace,
     .tabIndex = 3,
     .opens = "frmERP"},
};

} // namespace

// At 15 twips per pixel this is 494 by 334 pixels; Shape1, 7395 twips wide, is one pixel narrower.
constinit const layout::WindowLayout kMenuLayout{
    .className = "Form1",
    .title = "Form1",
    .clientWidth = 7410,
    .clientHeight = 5010,
    .frame = false,
    .background = kFace,
    .controls = kControls,
};

// The depth excludes one copy: 100 gives 101.
constinit const layout::LayeredTitle kMenuTitle{
    .text = "QUIRSEL",
    .font = {.face = layout::kSerifFace, .points = 50, .bold = false},
    .left = 1650,
    .top = 200,
    .depth = 100,
    .color = {46, 16, 146},
};

} // namespace quirsel
