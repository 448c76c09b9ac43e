// SPDX-License-Identifier: MIT
#include "shell/look.h"

#include "core/layout.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"
#include "shell/program_icon.h"
#include "widgets/colour_scheme.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMetaEnum>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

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

// The palette of a look of the core's.
QPalette PaletteOf(const layout::Palette &classic)
{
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

// Fusion's space between a group box's caption line and its frame.
constexpr int kFusionGroupBoxTopMargin = 3;

// The edges of a high-contrast look, over what Fusion drew: a button's,
// an entry's and a frame's outline in the text's colour, an option's ring in
// it and its mark filled, the focus in the selection's colour.
void DrawEdge(const QStyle &style, QStyle::PrimitiveElement element, const QStyleOption *option, QPainter *painter,
              const QWidget *widget)
{
    const QPalette &palette = option->palette;
    const QRectF edge = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool focus = option->state & QStyle::State_HasFocus;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    switch (element) {
    case QStyle::PE_PanelButtonCommand:
        painter->setPen(QPen(palette.color(QPalette::ButtonText), 1));
        painter->drawRect(edge);
        if (focus) {
            painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
            painter->drawRect(edge.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        break;
    case QStyle::PE_FrameLineEdit:
        painter->setPen(QPen(palette.color(focus ? QPalette::Highlight : QPalette::Text), focus ? 2 : 1));
        painter->drawRect(focus ? edge.adjusted(0.5, 0.5, -0.5, -0.5) : edge);
        break;
    case QStyle::PE_FrameGroupBox: {
        // Fusion's frame starts below the caption's line (a frame's caption
        // colour is its own: the edge is the text's).
        const int caption = std::max(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, option, widget),
                                     option->fontMetrics.height())
            + kFusionGroupBoxTopMargin;
        painter->setPen(QPen(palette.color(QPalette::Text), 1));
        painter->drawRect(edge.adjusted(0, caption, 0, 0));
        break;
    }
    case QStyle::PE_IndicatorRadioButton: {
        // A ring as large as the option shows, the mark a disc within.
        QRectF ring = widget ? QRectF(option->rect.intersected(widget->rect())) : QRectF(option->rect);
        const qreal side = std::min(ring.width(), ring.height());
        ring = QRectF(ring.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(palette.color(QPalette::WindowText), 1));
        painter->drawEllipse(ring.adjusted(0.5, 0.5, -0.5, -0.5));
        if (option->state & QStyle::State_On) {
            const qreal margin = side / 4.0;
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.color(QPalette::Text));
            painter->drawEllipse(ring.adjusted(margin, margin, -margin, -margin));
        }
        break;
    }
    case QStyle::PE_FrameFocusRect:
        painter->setPen(QPen(palette.color(QPalette::Highlight), 1));
        painter->drawRect(edge);
        break;
    default:
        break;
    }
    painter->restore();
}

// Fusion, whose palette is the look's whatever the desktop's theme: Qt
// fills in the application's palette from the theme's and then has the style
// polish it, and this style sets every role there. So the application sets
// no palette of its own, and its widgets share one palette object, as in a
// program without a look of its own (a palette that the application sets
// marks its roles as set, and every widget then holds a copy of its own,
// which costs each of the menu's alike buttons a face of its own in Fusion's
// cache).
//
// In the classic look it is Fusion as it is. In a high-contrast one (the
// core's table, or the system's own colours) the edges that Fusion draws a
// shade darker than the face (buttons, entry boxes, frames, the options'
// rings), which no face would show at 3 to 1, are drawn again in the text's
// colour, and the focus in the selection's.
class LookStyle : public QProxyStyle {
public:
    explicit LookStyle(QStyle *fusion) : QProxyStyle(fusion) {}

    void setContrast(const ContrastSetting &setting)
    {
        high_ = setting.high;
        palette_ = !setting.high    ? PaletteOf(layout::kClassicPalette)
            : setting.systemColours ? *setting.systemColours
                                    : PaletteOf(layout::kHighContrastPalette);
    }

    QPalette standardPalette() const override { return palette_; }
    void polish(QPalette &palette) override { palette = palette_; }
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (high_)
            DrawEdge(*this, element, option, painter, widget);
    }

private:
    bool high_ = false;
    QPalette palette_ = PaletteOf(layout::kClassicPalette);
};

LookStyle *TheLookStyle() { return dynamic_cast<LookStyle *>(QApplication::style()); }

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

    SetColourScheme(ColourScheme::Classic);
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new LookStyle(fusion));

    // Whatever palette was set before (a desktop's), the theme's, polished by
    // the style into the classic one, is the application's.
    app.setPalette(QPalette());

    app.setFont(SansFont());
    app.setWindowIcon(ProgramIcon(DrawnProgramIcons()));
}

void ApplyContrast(QApplication &app, const ContrastSetting &setting)
{
    LookStyle *style = TheLookStyle();
    if (!style)
        return;
    style->setContrast(setting);
    SetColourScheme(!setting.high               ? ColourScheme::Classic
                        : setting.systemColours ? ColourScheme::System
                                                : ColourScheme::HighContrast);
    // The theme's palette polished by the style again: every window hears of
    // it and restyles its controls.
    app.setPalette(QPalette());
}

void FollowSystemContrast(QApplication &app, SystemContrast &contrast, QWidget &first)
{
    QObject::connect(&contrast, &SystemContrast::changed, &app,
                     [&app](const ContrastSetting &setting) { ApplyContrast(app, setting); });
    contrast.startAfterFirstFrame(first);
}

} // namespace quirsel::ui
