// SPDX-License-Identifier: MIT
#pragma once

class QApplication;

namespace quirsel::ui {

// The classic look of every window, whatever the desktop theme: the Fusion
// style, a fixed light palette of grey faces, black text and white entry
// boxes, the fonts the layouts name mapped to installed ones, and the
// program's icon on every window.
void ApplyClassicLook(QApplication &app);

} // namespace quirsel::ui
