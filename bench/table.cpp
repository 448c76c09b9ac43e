// SPDX-License-Identifier: MIT
#include "table.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace quirsel::bench {

// Reduces each row's measured values to median, min and max, judges the row against its targets
// and prints all rows as one aligned table. The rows are turned into text cells first, because a
// column's width is known only when its longest cell is. The values are sorted in a copy, so the
// caller's run order survives for pairing the two sides run by run.
Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 9 give (2 + 4) / 2 = 3.
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

namespace {

// Fewer decimals as the value grows: 1.234 gives "1.23", 12.34 gives "12.3" and 123.4 gives "123".
std::string Number(double value)
{
    char text[32];
    const char *format = value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f";
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Cell(const std::vector<double> &values, const std::string &unit)
{
    const Spread s = SpreadOf(values);
    return Number(s.median) + " " + unit + " (" + Number(s.min) + "-" + Number(s.max) + ")";
}

// Width in characters as a terminal shows them: UTF-8 continuation bytes take no room.
size_t Width(std::string_view text)
{
    // "µs" is three bytes but counts as 2, since the second byte of "µ" is a continuation byte.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Each width must be at least that of its cell, as the unsigned subtraction would wrap otherwise;
// PrintTable takes the maximum over header and lines.
void PrintRow(const std::vector<std::string> &cells, const std::vector<size_t> &widths)
{
    std::string line = "|";
    for (size_t i = 0; i < cells.size(); ++i)
        line += " " + cells[i] + std::string(widths[i] - Width(cells[i]), ' ') + " |";
    std::puts(line.c_str());
}

} // namespace

int PrintTable(const std::vector<Row> &rows)
{
    const std::vector<std::string> header{"measure", "Quirsel median (min-max)", "baseline median (min-max)",
                                          "ratio (min-max)", "instructions ratio", "target", "met"};
    std::vector<std::vector<std::string>> lines;
    int missed = 0;
    for (const Row &row : rows) {
        if (!row.skipped.empty()) {
            // Padded to the header's seven cells, because the width loop indexes every line by
            // column. A skipped row never counts as missed.
            lines.push_back({row.what, "skipped: " + row.skipped, "", "", "", "", ""});
            continue;
        }
        // The verdict uses the ratio of the medians, not the median of the pairs: 10, 30, 20
        // against 10, 10, 20 gives 20 / 10 = 2.00, with pairs from 1.00 to 3.00.
        const double ratio = SpreadOf(row.quirsel).median / SpreadOf(row.baseline).median;
        // The runs of the two sides alternate, so run i of each was taken side by side.
        std::vector<double> pairs;
        for (size_t i = 0; i < std::min(row.quirsel.size(), row.baseline.size()); ++i)
            pairs.push_back(row.quirsel[i] / row.baseline[i]);
        const Spread spread = SpreadOf(pairs);
        bool met = ratio <= row.target && row.twinIdentical;
        char text[96];
        // With a single pair the shorter format prints the ratio alone and the two extra arguments
        // are ignored.
        std::snprintf(text, sizeof text, pairs.size() > 1 ? "%.2f (%.2f-%.2f)" : "%.2f", ratio, spread.min, spread.max);
        const std::string ratioText = text;
        std::string instructionsText = row.instructionsNote.empty() ? "-" : "not counted";
        const double instructionsTarget = row.instructionsTarget > 0 ? row.instructionsTarget : row.target;
        if (row.instructionsQuirsel > 0 && row.instructionsBaseline > 0) {
            const double counted = row.instructionsQuirsel / row.instructionsBaseline;
            // Instructions can only take `met` away: a row within its time target still misses
            // when its count is over.
            met = met && counted <= instructionsTarget;
            std::snprintf(text, sizeof text, "%.3f (%.2f M / %.2f M)", counted, row.instructionsQuirsel / 1e6,
                          row.instructionsBaseline / 1e6);
            instructionsText = text;
        }
        // From here `text` holds the target cell; the ratio and instruction texts were copied out
        // before the buffer was reused.
        if (row.instructionsTarget > 0 && row.instructionsTarget != row.target)
            std::snprintf(text, sizeof text, "<= %.2f, <= %.2f in instructions", row.target, row.instructionsTarget);
        else
            std::snprintf(text, sizeof text, "<= %.2f", row.target);
        missed += met ? 0 : 1;
        lines.push_back({row.what, Cell(row.quirsel, row.unit), Cell(row.baseline, row.unit), ratioText,
                         instructionsText, text, met ? "yes" : row.twinIdentical ? "NO" : "NO: twin differs"});
    }
    std::vector<size_t> widths(header.size());
    for (size_t i = 0; i < header.size(); ++i) {
        widths[i] = Width(header[i]);
        for (const auto &line : lines)
            widths[i] = std::max(widths[i], Width(line[i]));
    }
    PrintRow(header, widths);
    std::string rule = "|";
    // Two more dashes than the width cover the blanks PrintRow puts on both sides of a cell.
    for (size_t w : widths)
        rule += std::string(w + 2, '-') + "|";
    std::puts(rule.c_str());
    for (const auto &line : lines)
        PrintRow(line, widths);
    return missed;
}

} // namespace quirsel::bench
