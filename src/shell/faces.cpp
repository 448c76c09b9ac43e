// SPDX-License-Identifier: MIT
#include "shell/look.h"

#include <QFont>
#include <QStringList>

namespace quirsel::ui {

void MapLayoutFaces()
{
    // Windows has "MS Sans Serif" as a bitmap face of a few sizes (which the
    // FreeType rasteriser does not take) and as the TrueType "Microsoft Sans
    // Serif": that one comes first there.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {
#ifdef Q_OS_WIN
                                   QStringLiteral("Microsoft Sans Serif"),
#endif
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("Helvetica")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Times")});
}

} // namespace quirsel::ui
