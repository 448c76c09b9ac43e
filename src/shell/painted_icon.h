// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

#include <cstdint>
#include <functional>
#include <span>

class QPainter;

namespace quirsel::ui {

// A picture of an icon at one size made beforehand by drawing it: runs of
// equal pixels (a count, then the premultiplied pixel as 0xAARRGGBB), row
// after row.
struct DrawnIcon {
    int size;
    std::span<const std::uint32_t> runs;
};

// An icon drawn with a painter on a square design grid of `gridSize` units,
// rendered afresh at every size and pixel density it is asked for, on a
// transparent background. The sizes in `drawn` are taken from those
// pictures instead, which must be what the drawing makes.
QIcon PaintedIcon(qreal gridSize, std::function<void(QPainter &)> draw, std::span<const DrawnIcon> drawn = {});

// The pixels of a picture; a null image where the runs do not fill it.
QImage DrawnIconImage(const DrawnIcon &drawn);

} // namespace quirsel::ui
