// SPDX-License-Identifier: MIT
#include "shell/look.h"

#include "core/layout.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"
#include "shell/program_icon.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMetaEnum>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace quirsel::ui {

namespace {

#ifdef QUIRSEL_EMBEDDED_FONTS
// A build that carries the Liberation faces (the Windows one) adds them to
// the application's fonts where the system has none of a design face's
// stand-ins (layout::kFaces): the carried face is the last of each list.
void AddEmbeddedFaces()
{
    const QStringList installed = QFontDatabase::families();
    const auto missing = [&](std::string_view design) {
        for (const layout::InstalledFace &face : layout::FacesFor(design, layout::Platform::Windows))
            if (installed.contains(Q(face.family), Qt::CaseInsensitive))
                return false;
        return true;
    };
    if (missing(layout::kSansFace)) {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
    }
    if (missing(layout::kSerifFace))
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"));
}
#endif

QPalette ClassicPalette()
{
    const layout::Palette &classic = layout::kClassicPalette;
    const QColor face = ToQColor(classic.face);
    QPalette palette(ToQColor(classic.text), face, ToQColor(classic.light), ToQColor(classic.dark),
                     ToQColor(classic.mid), ToQColor(classic.text), ToQColor(classic.base));
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ButtonText, ToQColor(classic.text));
    palette.setColor(QPalette::WindowText, ToQColor(classic.text));
    palette.setColor(QPalette::Text, ToQColor(classic.text));
    palette.setColor(QPalette::Base, ToQColor(classic.base));
    palette.setColor(QPalette::AlternateBase, ToQColor(classic.alternateBase));
    palette.setColor(QPalette::ToolTipBase, ToQColor(classic.toolTipBase));
    palette.setColor(QPalette::ToolTipText, ToQColor(classic.toolTipText));
    palette.setColor(QPalette::PlaceholderText, ToQColor(classic.placeholderText));
    const QColor selection = ToQColor(classic.highlight);
    palette.setColor(QPalette::Highlight, selection);
    palette.setColor(QPalette::HighlightedText, ToQColor(classic.highlightedText));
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
    palette.setColor(QPalette::Link, ToQColor(classic.link));
    palette.setColor(QPalette::LinkVisited, ToQColor(classic.linkVisited));
    const QColor disabled = ToQColor(classic.disabledText);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return palette;
}

// Fusion, whose palette is the classic one whatever the desktop's theme: Qt
// fills in the application's palette from the theme's and then has the style
// polish it, and this style sets every role there. So the application sets
// no palette of its own, and its widgets share one palette object, as in a
// program without a look of its own (a palette that the application sets
// marks its roles as set, and every widget then holds a copy of its own,
// which costs each of the menu's alike buttons a face of its own in Fusion's
// cache).
class ClassicStyle : public QProxyStyle {
public:
    explicit ClassicStyle(QStyle *fusion) : QProxyStyle(fusion) {}

    QPalette standardPalette() const override { return ClassicPalette(); }
    void polish(QPalette &palette) override { palette = ClassicPalette(); }
    using QProxyStyle::polish;
};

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

    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new ClassicStyle(fusion));

    // Whatever palette was set before (a desktop's), the theme's, polished by
    // the style into the classic one, is the application's.
    app.setPalette(QPalette());

    app.setFont(SansFont());
    app.setWindowIcon(ProgramIcon(DrawnProgramIcons()));
}

} // namespace quirsel::ui
