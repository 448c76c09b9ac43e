// SPDX-License-Identifier: MIT
#include "shell/exit_icon.h"

#include "shell/painted_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace quirsel::ui {

namespace {

void DrawExitPicture(QPainter &painter)
{
    const QPen outline(Qt::black, 1.0);

    // The door frame and the dark opening.
    painter.setPen(outline);
    painter.setBrush(QColor(0x80, 0x80, 0x80));
    painter.drawRect(QRectF(13.5, 2.5, 15, 27));
    painter.setBrush(QColor(0x00, 0x00, 0x00));
    painter.drawRect(QRectF(15.5, 4.5, 11, 25));

    // The door leaf, swung open towards the viewer on its right hinge.
    QPainterPath leaf;
    leaf.moveTo(26.5, 4.5);
    leaf.lineTo(31.0, 1.5);
    leaf.lineTo(31.0, 31.0);
    leaf.lineTo(26.5, 29.5);
    leaf.closeSubpath();
    painter.setBrush(QColor(0x80, 0x40, 0x00));
    painter.drawPath(leaf);
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    painter.drawEllipse(QPointF(29.0, 17.0), 0.9, 0.9);

    // The cyan arrow pointing into the opening.
    QPainterPath arrow;
    arrow.moveTo(1.5, 13.5);
    arrow.lineTo(12.5, 13.5);
    arrow.lineTo(12.5, 8.5);
    arrow.lineTo(22.5, 17.0);
    arrow.lineTo(12.5, 25.5);
    arrow.lineTo(12.5, 20.5);
    arrow.lineTo(1.5, 20.5);
    arrow.closeSubpath();
    painter.setBrush(QColor(0x00, 0xFF, 0xFF));
    painter.drawPath(arrow);
}

} // namespace

QIcon ExitIcon() { return PaintedIcon(32, DrawExitPicture); }

} // namespace quirsel::ui
