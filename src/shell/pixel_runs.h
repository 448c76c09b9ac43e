// SPDX-License-Identifier: MIT
// Pictures drawn beforehand, stored as runs of equal pixels: a count, then
// the 32-bit pixel as it stands in the image's memory, row after row.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <span>
#include <vector>

namespace quirsel::ui {

// The pixels of `area` of a 32-bit `image` as runs.
std::vector<std::uint32_t> PixelRuns(const QImage &image, const QRect &area);

// Writes `runs` into `area` of a 32-bit `image`. Where they do not fill the
// area exactly, or the area is not wholly in the image, nothing is written
// and the answer is false.
bool PaintRuns(QImage &image, const QRect &area, std::span<const std::uint32_t> runs);

} // namespace quirsel::ui
