// SPDX-License-Identifier: MIT
#include "shell/pixel_runs.h"

#include <algorithm>

namespace quirsel::ui {

// Packs a rectangle of 32-bit pixels into pairs of count and pixel, and unpacks them again. Both
// directions go through the area row by row, and a run may continue from one row into the next, so
// the pairs fit only an area of the same width and height.
std::vector<std::uint32_t> PixelRuns(const QImage &image, const QRect &area)
{
    std::vector<std::uint32_t> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            // The last element is the current run's pixel and the one before it its count. Rows A
            // A and A B give 3, A, 1, B.
            if (!runs.empty() && runs.back() == line[x])
                ++runs[runs.size() - 2];
            else
                runs.insert(runs.end(), {1, line[x]});
        }
    }
    return runs;
}

bool PaintRuns(QImage &image, const QRect &area, std::span<const std::uint32_t> runs)
{
    if (image.depth() != 32 || area.isEmpty() || !image.rect().contains(area) || runs.size() % 2 != 0)
        return false;
    // Summed in 64 bits, so that large counts cannot wrap round to the right total.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < runs.size(); i += 2)
        total += runs[i];
    if (total != std::uint64_t(area.width()) * std::uint64_t(area.height()))
        return false;
    int x = 0;
    int y = area.top();
    auto *line = reinterpret_cast<std::uint32_t *>(image.scanLine(y)) + area.left();
    for (std::size_t i = 0; i < runs.size(); i += 2) {
        for (std::uint32_t n = runs[i]; n > 0;) {
            // A run is cut at the row's end and its rest carried on below: 5 pixels in an area 3
            // wide become 3 and 2.
            const int span = int(std::min<std::uint32_t>(n, std::uint32_t(area.width() - x)));
            std::fill_n(line + x, span, runs[i + 1]);
            n -= std::uint32_t(span);
            x += span;
            // After the last row no further scan line is fetched; the total checked above ensures
            // that no pixels remain by then.
            if (x == area.width() && ++y <= area.bottom()) {
                x = 0;
                line = reinterpret_cast<std::uint32_t *>(image.scanLine(y)) + area.left();
            }
        }
    }
    return true;
}

} // namespace quirsel::ui
