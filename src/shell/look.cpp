// SPDX-License-Identifier: MIT
#include "shell/look.h"

#include "widgets/controls.h"
#include "shell/program_icon.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMetaEnum>
#include <QPalette>
#include <QStyleFactory>

namespace quirsel::ui {

namespace {

#ifdef QUIRSEL_EMBEDDED_FONTS
// A build that carries the Liberation faces (the Windows one) adds them to
// the application's fonts, only for the names the system has no face for.
void AddEmbeddedFaces()
{
    const QStringList installed = QFontDatabase::families();
    const auto missing = [&](const char *family) {
        return !installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive);
    };
    if (missing("MS Sans Serif") && missing("Microsoft Sans Serif") && missing("Liberation Sans")) {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
    }
    if (missing("Times New Roman") && missing("Liberation Serif"))
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"));
}
#endif

} // namespace

void ChooseFontRasteriser()
{
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

void ApplyClassicLook(QApplication &app)
{
#ifdef QUIRSEL_EMBEDDED_FONTS
    AddEmbeddedFaces();
#endif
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

    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);

    const QColor face(0xC0, 0xC0, 0xC0);
    QPalette palette(Qt::black, face, Qt::white, QColor(0x80, 0x80, 0x80), QColor(0xA0, 0xA0, 0xA0), Qt::black,
                     Qt::white);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
    const QColor selection(0x00, 0x00, 0x80);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // The accent (Qt 6.6 on) is the selection's navy, the colour Qt itself
    // gives the role when nothing sets it; a theme would pick its own.
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    palette.setColor(QPalette::Accent, selection);
#else
    // Built with an older Qt, the program may still run on one that has the
    // role: the running Qt's own list of roles names it.
    const int accent = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue("Accent");
    if (accent >= 0)
        palette.setColor(QPalette::ColorRole(accent), selection);
#endif
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    // Every role is set, so a desktop theme, dark or light, has none left to fill in.
    app.setPalette(palette);

    app.setFont(SansFont());
    app.setWindowIcon(ProgramIcon());
}

} // namespace quirsel::ui
