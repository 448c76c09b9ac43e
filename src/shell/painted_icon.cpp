// SPDX-License-Identifier: MIT
#include "shell/painted_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <utility>
#include <vector>

namespace quirsel::ui {

namespace {

class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(qreal gridSize, std::function<void(QPainter &)> draw)
        : gridSize_(gridSize), draw_(std::move(draw))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / gridSize_, rect.height() / gridSize_);
        draw_(*painter);
        painter->restore();
    }

    // QIconEngine's own pixmap leaves the pixels outside the drawing undefined.
    // Each size is drawn once: the window system asks for the program icon at
    // several sizes, and again for every window.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        for (const Drawn &drawn : drawn_)
            if (drawn.size == size && drawn.mode == mode && drawn.state == state)
                return drawn.pixmap;
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        drawn_.push_back({size, mode, state, pixmap});
        return pixmap;
    }

    QIconEngine *clone() const override { return new PaintedIconEngine(gridSize_, draw_); }

private:
    struct Drawn {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        QPixmap pixmap;
    };

    qreal gridSize_;
    std::function<void(QPainter &)> draw_;
    std::vector<Drawn> drawn_;
};

} // namespace

QIcon PaintedIcon(qreal gridSize, std::function<void(QPainter &)> draw)
{
    return QIcon(new PaintedIconEngine(gridSize, std::move(draw)));
}

} // namespace quirsel::ui
