// SPDX-License-Identifier: MIT
#include "shell/banner.h"

#include "core/layout.h"
#include "widgets/colour_scheme.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "shell/pixel_runs.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quirsel::ui {

namespace {

// Twips and points are fixed fractions of an inch, and a logical pixel is
// 15 twips: the background is a 96 dpi canvas, scaled by the pixel ratio.
constexpr int kDotsPerMeter96Dpi = 3780;

// The fixed resolution makes point sizes come out the same whatever the screen's own dpi. The
// pixels start uninitialised, so a caller that draws on the image fills it first.
QImage Canvas(QSize size, QImage::Format format)
{
    QImage image(size, format);
    image.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image.setDotsPerMeterY(kDotsPerMeter96Dpi);
    return image;
}

// Rounds to the nearest device pixel: 110 twips at ratio 1.5 are 110 / 15 * 1.5 = 11.
int DevicePixels(double twips, qreal ratio) { return int(std::lround(twips / kTwipsPerPixel * ratio)); }

} // namespace

DrawingSurface::DrawingSurface(QSize logicalSize, QColor background, QFont font, qreal devicePixelRatio)
    : logicalSize_(logicalSize), background_(background), font_(std::move(font))
{
    reset(devicePixelRatio);
}

// Keeps the text with the font, colour and position of this moment, so that it can be drawn again
// at another ratio. While the surface is not persistent the text is neither drawn nor kept.
void DrawingSurface::print(const QString &text)
{
    if (!persistent_)
        return;
    printed_.push_back({text, font_, color_, QPointF(currentX_, currentY_)});
    if (!recordOnly_)
        render(printed_.back());
}

// Takes the pixels from a ready picture if one exists for exactly this ratio, yet still runs the
// prints so that their records are there for a later change of ratio.
void DrawingSurface::printAsDrawn(const DrawnArea *drawn, const std::function<void()> &prints)
{
    if (!drawn || drawn->ratio != devicePixelRatio()) {
        prints();
        return;
    }
    // Marks the first record that prints() adds; an index stays valid while the list grows.
    const std::size_t from = printed_.size();
    recordOnly_ = true;
    prints();
    recordOnly_ = false;
    // A picture that does not fit this background changes nothing in it:
    // what was printed is drawn after all.
    if (!copy(*drawn))
        for (std::size_t i = from; i < printed_.size(); ++i)
            render(printed_[i]);
}

bool DrawingSurface::copy(const DrawnArea &drawn)
{
    return PaintRuns(image_, QRect(drawn.left, drawn.top, drawn.width, drawn.height), drawn.runs);
}

void DrawingSurface::setDevicePixelRatio(qreal ratio)
{
    if (ratio == devicePixelRatio())
        return;
    reset(ratio);
    // Redrawn in the order of printing, so overlapping texts cover each other as before. Texts
    // whose pixels came from a picture are drawn from their records here.
    for (const Printed &printed : printed_)
        render(printed);
}

void DrawingSurface::reset(qreal ratio)
{
    // Rounded up so that a fractional size is still covered: 101 logical pixels at ratio 1.25 give
    // 126.25, hence 127.
    image_ = Canvas(QSize(int(std::ceil(logicalSize_.width() * ratio)), int(std::ceil(logicalSize_.height() * ratio))),
                    QImage::Format_RGB32);
    image_.fill(background_);
    image_.setDevicePixelRatio(ratio);
    // The cache test in render() compares text and font but not the ratio, so a mask of the old
    // size would be reused without this.
    glyphs_ = {};
}

// Works from a two-stage cache: the glyph mask depends on text and font, the coloured copy also on
// the colour. Repeating a text at another position costs only the final blend.
void DrawingSurface::render(const Printed &printed)
{
    const qreal ratio = devicePixelRatio();
    if (glyphs_.mask.isNull() || glyphs_.text != printed.text || glyphs_.font != printed.font) {
        // Everything here is in device pixels, the cell's top-left corner at 0,0.
        QFont deviceFont = printed.font;
        deviceFont.setFamily(StandInFamily(printed.font.family()));
        // At ratio 1.5 a 12 point font becomes 18 points, which is 24 pixels at 96 dpi.
        deviceFont.setPointSizeF(printed.font.pointSizeF() * ratio);
        // Gives the metrics the same resolution as the mask; its pixels are never read.
        const QImage probe = Canvas(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
        const QFontMetricsF metrics(deviceFont, &probe);
        const qreal ascent = metrics.ascent();
        // Glyphs may reach outside the cell and antialiasing outside the ink.
        const QRectF ink = metrics.boundingRect(printed.text)
                               .united(metrics.tightBoundingRect(printed.text))
                               .translated(0, ascent)
                               .adjusted(-2, -2, 2, 2);
        // Rounding outwards keeps the whole ink inside: edges at -2.3 and 40.2 become -3 and 41, a
        // mask 44 pixels wide.
        const QPoint topLeft(int(std::floor(ink.left())), int(std::floor(ink.top())));
        const QPoint bottomRight(int(std::ceil(ink.right())), int(std::ceil(ink.bottom())));

        // Also drops the coloured copy, so the next step rebuilds it even when the colour is
        // unchanged.
        glyphs_ = {};
        glyphs_.text = printed.text;
        glyphs_.font = printed.font;
        glyphs_.offset = topLeft;
        glyphs_.mask = Canvas(QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()),
                              QImage::Format_ARGB32_Premultiplied);
        glyphs_.mask.fill(Qt::transparent);
        QPainter painter(&glyphs_.mask);
        painter.setFont(deviceFont);
        painter.setPen(Qt::white);
        // drawText places the baseline, hence the ascent; subtracting topLeft moves the ink's
        // corner to the mask's origin.
        painter.drawText(QPointF(-topLeft.x(), ascent - topLeft.y()), printed.text);
    }
    if (glyphs_.colored.isNull() || glyphs_.color != printed.color) {
        glyphs_.color = printed.color;
        glyphs_.colored = glyphs_.mask.copy();
        QPainter painter(&glyphs_.colored);
        // SourceIn keeps the mask's alpha, antialiased edges included, and replaces its white with
        // the colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(glyphs_.colored.rect(), printed.color);
    }

    const QPoint cell(DevicePixels(printed.at.x(), ratio), DevicePixels(printed.at.y(), ratio));
    // Blend in device pixels, one image pixel to one mask pixel.
    image_.setDevicePixelRatio(1.0);
    {
        QPainter painter(&image_);
        painter.drawImage(cell + glyphs_.offset, glyphs_.colored);
    }
    // The next render() and the comparison in setDevicePixelRatio() depend on the real ratio being
    // back.
    image_.setDevicePixelRatio(ratio);
}

// Prints the same text once per copy, from the deepest to the front one. The surface is left not
// persistent, so later prints are ignored until that is switched on again.
void DrawLayeredText(DrawingSurface &surface, const QString &Strng, const QString &Fnt, std::int16_t Font_size,
                     std::int16_t XVal, std::int16_t YVal, std::int16_t Depth, std::int16_t Redcol,
                     std::int16_t Greencol, std::int16_t Bluecol)
{
    surface.setPersistent(true);
    surface.setFontSize(Font_size);
    surface.setFontName(Fnt);
    const layout::TitleCopies title = layout::LayeredCopies(XVal, YVal, Depth, Redcol, Greencol, Bluecol);
    // In the look the windows are drawn in: the front copy and those under
    // it may take colours of their own there.
    const auto inLook = [](Part part, layout::Rgb rgb) { return SchemeColour(part, rgb).value_or(ToQColor(rgb)); };
    surface.setColor(inLook(Part::TitleDepth, title.base));
    for (std::size_t i = 0; i < title.copies.size(); ++i) {
        const layout::TitleCopy &copy = title.copies[i];
        surface.setPosition(float(copy.left), float(copy.top));
        // The last copy lies on top and takes the front colour: of three copies, 0 and 1 are depth
        // and 2 is the front.
        surface.setColor(inLook(i + 1 == title.copies.size() ? Part::TitleFront : Part::TitleDepth, copy.color));
        surface.print(Strng);
    }
    surface.setPersistent(false);
}

} // namespace quirsel::ui
