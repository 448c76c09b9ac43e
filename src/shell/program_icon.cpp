// SPDX-License-Identifier: MIT
#include "shell/program_icon.h"

#include "shell/painted_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>

namespace quirsel::ui {

namespace {

// The design, on a 64 x 64 grid, is described once and both painted and
// written as SVG from this description.
constexpr qreal kGrid = 64;
const QColor kTileFill(0xC0, 0xC0, 0xC0);
const QColor kTileEdge(0x40, 0x40, 0x40);
constexpr qreal kTileEdgeWidth = 2;
const QColor kDark(0x2E, 0x10, 0x92);
const QColor kLight(0x7E, 0x60, 0xE2);
// The dark copies step up and to the right behind the light face, as in the title.
constexpr int kCopies = 16;
constexpr qreal kStep = 0.25;

// The edge is 2 units wide and centred on this outline, so the painted tile spans 2 to 62 on the
// grid.
QPainterPath Tile()
{
    QPainterPath tile;
    tile.addRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    return tile;
}

// The Q is a ring and a tail; each is filled by its own rule.
QPainterPath Ring()
{
    // Under the odd-even rule the inner ellipse cuts a hole in the outer one, leaving a band 7.5
    // units wide at the sides and 6.5 at top and bottom.
    QPainterPath ring;
    ring.addEllipse(QPointF(29, 33), 17, 19);
    ring.addEllipse(QPointF(29, 33), 9.5, 12.5);
    ring.setFillRule(Qt::OddEvenFill);
    return ring;
}

QPainterPath Tail()
{
    QPainterPath tail;
    tail.moveTo(32, 45);
    tail.lineTo(39, 40);
    tail.lineTo(52, 55);
    tail.lineTo(43, 57);
    tail.closeSubpath();
    tail.setFillRule(Qt::WindingFill);
    return tail;
}

// Y grows downwards, so the negative offset moves a copy up: copy 16 lies at (4, -4), copy 0 at
// the origin.
QPointF CopyOffset(int copy) { return QPointF(copy * kStep, -copy * kStep); }

void Draw(QPainter &painter)
{
    painter.setPen(QPen(kTileEdge, kTileEdgeWidth));
    painter.setBrush(kTileFill);
    painter.drawPath(Tile());
    painter.setPen(Qt::NoPen);
    // The parts stay separate paths because the tail overlaps the ring; joined under the odd-even
    // rule, the overlap would become a hole.
    const QPainterPath parts[] = {Ring(), Tail()};
    // Farthest copy first, so that each nearer one covers it and the light face, copy 0, ends on
    // top.
    for (int copy = kCopies; copy >= 0; --copy) {
        painter.setBrush(copy == 0 ? kLight : kDark);
        for (const QPainterPath &part : parts)
            painter.drawPath(part.translated(CopyOffset(copy)));
    }
}

// Three decimals at most, without trailing zeros.
QString Number(qreal value)
{
    // The value always has three decimals when this is applied, so the zeros of a whole number
    // survive: 9.500 becomes 9.5, and 10.000 becomes 10, not 1.
    static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
    return QString::number(value, 'f', 3).remove(trailingZeros);
}

// Writes a path's elements as SVG path commands, treating every subpath as closed.
QString PathData(const QPainterPath &path)
{
    QStringList data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // A further move starts a new subpath, such as the ring's inner ellipse, so the one
            // before it is closed first.
            if (i > 0)
                data << QStringLiteral("Z");
            data << QStringLiteral("M") << Number(e.x) << Number(e.y);
            break;
        case QPainterPath::LineToElement:
            data << QStringLiteral("L") << Number(e.x) << Number(e.y);
            break;
        // Qt stores a cubic curve as three elements: this one holds the first control point, and
        // the two data elements after it add the second control point and the end point to the
        // same C command.
        case QPainterPath::CurveToElement:
            data << QStringLiteral("C") << Number(e.x) << Number(e.y);
            break;
        case QPainterPath::CurveToDataElement:
            data << Number(e.x) << Number(e.y);
            break;
        }
    }
    data << QStringLiteral("Z");
    return data.join(QLatin1Char(' '));
}

QString FillRule(const QPainterPath &path)
{
    return path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd") : QStringLiteral("nonzero");
}

} // namespace

QIcon ProgramIcon(std::span<const DrawnIcon> drawn) { return PaintedIcon(kGrid, Draw, drawn); }

// Builds the SVG from the same paths, colours and offsets that Draw uses, so a change to the
// design reaches both.
QString ProgramIconSvg()
{
    const QPainterPath tile = Tile();
    const QPainterPath ring = Ring();
    const QPainterPath tail = Tail();
    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
               .arg(Number(kGrid));
    // The letter's paths carry no fill of their own, so that each use below can give them its
    // colour.
    svg += QStringLiteral("  <defs>\n    <g id=\"letter\">\n      <path fill-rule=\"%1\" d=\"%2\"/>\n"
                          "      <path fill-rule=\"%3\" d=\"%4\"/>\n    </g>\n  </defs>\n")
               .arg(FillRule(ring), PathData(ring), FillRule(tail), PathData(tail));
    svg += QStringLiteral("  <path fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\" fill-rule=\"%4\" d=\"%5\"/>\n")
               .arg(kTileFill.name(), kTileEdge.name(), Number(kTileEdgeWidth), FillRule(tile), PathData(tile));
    // SVG paints in document order, so the copies are written in the order Draw paints them.
    for (int copy = kCopies; copy >= 0; --copy) {
        const QPointF at = CopyOffset(copy);
        svg += QStringLiteral("  <use xlink:href=\"#letter\" x=\"%1\" y=\"%2\" fill=\"%3\"/>\n")
                   .arg(Number(at.x()), Number(at.y()), (copy == 0 ? kLight : kDark).name());
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace quirsel::ui
