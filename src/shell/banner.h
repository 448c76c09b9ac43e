// SPDX-License-Identifier: MIT
// Text drawn on a window's own surface rather than in its controls, kept in
// a persistent background image, and the layered (extruded) title drawn
// with it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace quirsel::ui {

// A picture of what some prints drew into a background, made beforehand:
// the rectangle of device pixels that they changed, at one density, as runs
// of equal pixels (a count, then the pixel as 0xAARRGGBB), row after row.
struct DrawnArea {
    qreal ratio;
    int left;
    int top;
    int width;
    int height;
    std::span<const std::uint32_t> runs;
};

// The drawing state of a window (persistence, font, colour, position) and its
// persistent background: an image of the client area, at the screen's pixel
// density, that the window paints under its controls.
//
// Positions are twips from the client area's top-left corner, 15 to a
// logical pixel; font sizes are points of 20 twips, so text keeps its place
// and size relative to the controls on every screen.
class DrawingSurface {
public:
    DrawingSurface(QSize logicalSize, QColor background, QFont font, qreal devicePixelRatio);

    bool persistent() const { return persistent_; }
    void setPersistent(bool on) { persistent_ = on; }

    const QFont &font() const { return font_; }
    void setFontSize(double points) { font_.setPointSizeF(points); }
    // A face is drawn at its own width: the narrowing of the window font's
    // stand-in does not carry over to another name.
    void setFontName(const QString &name)
    {
        font_.setFamily(name);
        font_.setStretch(QFont::Unstretched);
    }

    QColor color() const { return color_; }
    void setColor(QColor color) { color_ = color; }

    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    void setPosition(float x, float y)
    {
        currentX_ = x;
        currentY_ = y;
    }

    // Draws one line of text with a transparent background, the top-left
    // corner of its character cell (internal leading included) at the
    // drawing position. Only drawing into the persistent background is kept,
    // so nothing happens while persistence is off.
    void print(const QString &text);

    // Runs `prints`, which print into this surface, and takes what they
    // draw from `drawn`, a picture of exactly that made beforehand at this
    // density: the prints are recorded (a redraw at another density draws
    // them) but not drawn again. Without a picture of this density, or one
    // that does not fit, they are drawn as print() draws.
    void printAsDrawn(const DrawnArea *drawn, const std::function<void()> &prints);

    // The background with everything drawn into it; its device pixel ratio
    // is the one it was made for.
    const QImage &image() const { return image_; }
    qreal devicePixelRatio() const { return image_.devicePixelRatio(); }
    // Redraws the background, and everything drawn into it, at another
    // density (the window went to another screen).
    void setDevicePixelRatio(qreal ratio);

private:
    struct Printed {
        QString text;
        QFont font;
        QColor color;
        QPointF at; // twips
    };

    void reset(qreal ratio);
    void render(const Printed &printed);
    bool copy(const DrawnArea &drawn);

    QSize logicalSize_;
    QColor background_;
    bool persistent_ = false;
    bool recordOnly_ = false;
    QFont font_;
    QColor color_ = Qt::black;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    QImage image_;
    std::vector<Printed> printed_;

    // Large glyphs are costly to rasterise and copies of one text differ
    // only in place and colour: the text is rendered once as a coverage
    // mask, coloured once per colour, and blended at each position. Qt's
    // antialiasing of an outline varies by a few units with where it lands,
    // so a copy's edge pixels may differ that much from text drawn there.
    struct Glyphs {
        QString text;
        QFont font;
        QImage mask;    // white glyphs on transparent, in device pixels
        QPoint offset;  // of the mask from the character cell's corner
        QColor color;
        QImage colored; // the mask in `color`
    };
    Glyphs glyphs_;
};

// The layered title: Depth + 1 copies of Strng in the font Fnt at
// Font_size points, placed and coloured as the core's LayeredCopies says
// (copy i at (XVal - i, YVal + i) twips, the last one lighter). Negative
// depths draw nothing. Drawn into the persistent background.
void DrawLayeredText(DrawingSurface &surface, const QString &Strng, const QString &Fnt, std::int16_t Font_size,
                     std::int16_t XVal, std::int16_t YVal, std::int16_t Depth, std::int16_t Redcol,
                     std::int16_t Greencol, std::int16_t Bluecol);

} // namespace quirsel::ui
