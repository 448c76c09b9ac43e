// SPDX-License-Identifier: MIT
#include "widgets/locale_symbols.h"

namespace quirsel::ui {

// Takes the decimal and grouping symbols from a locale, using a point when the decimal one is
// empty.
NumberSymbols SymbolsOf(const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    return {decimal.isEmpty() ? std::string(".") : decimal.toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace quirsel::ui
