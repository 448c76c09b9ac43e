// SPDX-License-Identifier: MIT
#pragma once

#include "numeric/numbers.h"

#include <QLocale>

namespace quirsel::ui {

// The decimal and grouping symbols that results are written with.
NumberSymbols SymbolsOf(const QLocale &locale);

// std::string (UTF-8) to and from QString.
inline QString Q(const std::string &text) { return QString::fromStdString(text); }
inline std::string S(const QString &text) { return text.toStdString(); }

} // namespace quirsel::ui
