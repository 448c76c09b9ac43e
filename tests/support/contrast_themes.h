// SPDX-License-Identifier: MIT
// A Windows contrast theme for the suites and the screenshots, given through
// the seam that reads a real one (shell/contrast.h): yellow text on black,
// the kind most such themes are, none of its colours one of the classic
// look's but black.
#pragma once

#include "shell/contrast.h"

namespace quirsel::test {

inline const ui::WindowsContrastTheme kYellowOnBlack{.on = true,
                                                     .window = QColor(0x00, 0x00, 0x00),
                                                     .windowText = QColor(0xFF, 0xFF, 0x00),
                                                     .buttonFace = QColor(0x00, 0x00, 0x00),
                                                     .buttonText = QColor(0xFF, 0xFF, 0x00),
                                                     .highlight = QColor(0x00, 0xFF, 0xFF),
                                                     .highlightText = QColor(0x00, 0x00, 0x00),
                                                     .grayText = QColor(0x3F, 0xF2, 0x3F),
                                                     .hotLight = QColor(0x80, 0x80, 0xFF)};

} // namespace quirsel::test
