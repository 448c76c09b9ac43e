// SPDX-License-Identifier: MIT
#include "numeric/locale_symbols.h"

namespace quirsel::ui {

NumberSymbols SymbolsOf(const QLocale &locale)
{
    const QString decimal = locale.decimalPoint();
    return {decimal.isEmpty() ? std::string(".") : decimal.toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace quirsel::ui
