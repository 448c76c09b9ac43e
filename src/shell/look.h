// SPDX-License-Identifier: MIT
#pragma once

#include "shell/contrast.h"

class QApplication;
class QWidget;

namespace quirsel::ui {

// The classic look of every window, whatever the desktop theme: the Fusion
// style, a fixed light palette of grey faces, black text and white entry
// boxes, the fonts the layouts name drawn in their installed stand-ins, and the
// program's icon on every window.
void ApplyClassicLook(QApplication &app);

// The look that the system's contrast setting asks for, given to every
// window at once, open ones included, which keep what they show, their
// entries and the focus: the classic look without a preference, the core's
// high-contrast look for one without colours of its own (the portal), the
// system's colours for a Windows contrast theme. After ApplyClassicLook.
void ApplyContrast(QApplication &app, const ContrastSetting &setting);

// Gives every window the look of `contrast`'s setting whenever it changes,
// and asks the system for it without waiting, once `first` (the menu) has
// drawn its first frame (SystemContrast::startAfterFirstFrame).
void FollowSystemContrast(QApplication &app, SystemContrast &contrast, QWidget &first);

// Before the application object exists: on Windows, Qt's FreeType
// rasteriser, which draws the faces at the fractional widths the layouts
// were measured with, as on Linux (Windows' own rounds every advance to a
// whole pixel, and offers the bitmap "MS Sans Serif" before its TrueType
// cut). A platform named in QT_QPA_PLATFORM is left as it is.
void ChooseFontRasteriser();

} // namespace quirsel::ui
