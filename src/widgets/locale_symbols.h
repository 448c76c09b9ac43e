// SPDX-License-Identifier: MIT
#pragma once

#include "core/numbers.h"

#include <QLocale>

#include <string>
#include <string_view>

namespace quirsel::ui {

// The decimal and grouping symbols that results are written with.
NumberSymbols SymbolsOf(const QLocale &locale);

// std::string (UTF-8) to and from QString.
inline QString Q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
inline std::string S(const QString &text) { return text.toStdString(); }

} // namespace quirsel::ui
