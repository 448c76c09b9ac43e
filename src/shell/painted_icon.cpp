// SPDX-License-Identifier: MIT
#include "shell/painted_icon.h"

#include "shell/pixel_runs.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <utility>
#include <vector>

namespace quirsel::ui {

namespace {

// Renders an icon from a drawing function on a square design grid and keeps each finished pixmap.
// A request goes first to the pixmaps already made, then to the pictures drawn beforehand, and
// last to paint on a transparent pixmap; the latter two results are stored for the next request.
// PaintedIcon wraps the engine in a QIcon, and DrawnIconImage unpacks a stored picture.
class PaintedIconEngine : public QIconEngine {
public:
    PaintedIconEngine(qreal gridSize, std::function<void(QPainter &)> draw, std::span<const DrawnIcon> predrawn)
        : gridSize_(gridSize), draw_(std::move(draw)), predrawn_(predrawn)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // The drawing function may change pen, brush and transform freely, as restore puts the
        // caller's state back.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        // Grid units become target pixels: a grid of 32 in a rectangle 64 wide scales by 2. Width
        // and height scale separately, so a rectangle that is not square stretches the picture.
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
        // The drawing is the same in every mode and state.
        for (const DrawnIcon &predrawn : predrawn_)
            if (size == QSize(predrawn.size, predrawn.size))
                if (const QImage image = DrawnIconImage(predrawn); !image.isNull()) {
                    const QPixmap pixmap = QPixmap::fromImage(image);
                    drawn_.push_back({size, mode, state, pixmap});
                    return pixmap;
                }
        // Reached for sizes without a picture, and for a picture whose runs do not fill its
        // square.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the pixmap is copied into the list.
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        drawn_.push_back({size, mode, state, pixmap});
        return pixmap;
    }

    // The copy shares the view of the pictures, whose data must outlive every engine, but starts
    // with no stored pixmaps.
    QIconEngine *clone() const override { return new PaintedIconEngine(gridSize_, draw_, predrawn_); }

private:
    struct Drawn {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        QPixmap pixmap;
    };

    qreal gridSize_;
    std::function<void(QPainter &)> draw_;
    std::span<const DrawnIcon> predrawn_;
    std::vector<Drawn> drawn_;
};

} // namespace

QIcon PaintedIcon(qreal gridSize, std::function<void(QPainter &)> draw, std::span<const DrawnIcon> drawn)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(gridSize, std::move(draw), drawn));
}

QImage DrawnIconImage(const DrawnIcon &drawn)
{
    if (drawn.size <= 0)
        return {};
    QImage image(drawn.size, drawn.size, QImage::Format_ARGB32_Premultiplied);
    // The new image's pixels are uninitialised, so it is returned only when PaintRuns has written
    // every one.
    return PaintRuns(image, image.rect(), drawn.runs) ? image : QImage();
}

} // namespace quirsel::ui
