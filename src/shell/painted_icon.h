// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

#include <functional>

class QPainter;

namespace quirsel::ui {

// An icon drawn with a painter on a square design grid of `gridSize` units,
// rendered afresh at every size and pixel density it is asked for, on a
// transparent background.
QIcon PaintedIcon(qreal gridSize, std::function<void(QPainter &)> draw);

} // namespace quirsel::ui
