// SPDX-License-Identifier: MIT
// The controls that the windows are built from, placed in twips (15 to a
// logical pixel) and looked as the layout tables describe them: the back end
// of BuildControls (layout_builder.h).
#pragma once

#include "core/layout.h"

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <span>
#include <string_view>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quirsel::ui {

inline constexpr int kTwipsPerPixel = layout::kTwipsPerPixel;

constexpr int Px(int twips) { return (2 * twips + (twips >= 0 ? kTwipsPerPixel : -kTwipsPerPixel)) / (2 * kTwipsPerPixel); }

// left,top width x height in twips, rounded edge by edge so that controls
// that touch in twips touch in pixels.
inline QRect Twips(int left, int top, int width, int height)
{
    return QRect(QPoint(Px(left), Px(top)), QPoint(Px(left + width) - 1, Px(top + height) - 1));
}

// The face asked for in place of the design face `design` (layout::kFaces):
// on Windows the first of its stand-ins that is installed, elsewhere its one
// stand-in. A face the table lacks is asked for by its own name (stretch
// 100). Asking for an installed face by its name spares Qt the search of
// every fallback face that a name it does not know costs at its first use.
layout::InstalledFace StandInFace(std::string_view design);
QString StandInFamily(const QString &design);

// The window font, "MS Sans Serif" at a size in points, as its stand-in:
// Liberation Sans narrowed to 95 %, Windows' own cut at its own width.
QFont SansFont(double points = 8.25, bool bold = false);

struct Look {
    std::optional<QColor> text = {};       // standard text colour when unset
    std::optional<QColor> background = {}; // standard face or window colour when unset
    QFont font = SansFont();
    bool border = false;              // single-line border
    QColor borderColour = Qt::black;  // of that border
    bool transparent = false;         // labels only: no background at all
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = true; // labels only
};

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                  const Look &look = {});
QLineEdit *MakeEntry(QWidget *parent, const char *name, const QRect &geometry, const Look &look = {},
                     const QString &toolTip = {});
QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                        const Look &look = {});
QGroupBox *MakeFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                     const QFont &font = SansFont(), const std::optional<QColor> &captionColor = {});
QRadioButton *MakeOption(QGroupBox *frame, const char *name, const QRect &geometry, const QString &caption,
                         const QFont &font = SansFont(), const QString &toolTip = {});

// Gives a control that these builders made the colours of `look` (or the
// frame's caption colour) in place of those it had, as it would have been
// made with them: a later look, the same control.
void Recolour(QLabel *label, const Look &look);
void Recolour(QLineEdit *entry, const Look &look);
void Recolour(QPushButton *button, const Look &look);
void RecolourFrame(QGroupBox *frame, const std::optional<QColor> &captionColor);
// An option takes its window's text colour, not its frame's caption colour.
void RecolourOption(QRadioButton *option);

// A rectangle outline or a straight line drawn on the window's surface;
// it takes no input and no focus.
class Shape : public QWidget {
public:
    enum class Kind { Rectangle, Line };
    Shape(QWidget *parent, const char *name, Kind kind, const QColor &color, int width);
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_;
    QColor color_;
    int width_;
};

Shape *MakeRectangle(QWidget *parent, const char *name, const QRect &geometry, const QColor &color, int width);
// A horizontal line from (x1, y) to (x2, y) in twips.
Shape *MakeHorizontalLine(QWidget *parent, const char *name, int x1, int x2, int y, const QColor &color,
                          int width);

// Lets the user select a result label's caption with the mouse (the label is
// selectable while the pointer is over it) and put it on the clipboard with
// "Copia" from the label's context menu. The label stays out of the Tab
// order and shows what it showed.
void MakeCopyable(std::span<QLabel *const> labels);

// Writes the caption that a computation set; a label whose caption it left
// unset keeps what it shows.
void WriteCaptionIfSet(QLabel *label, const std::optional<std::string_view> &caption);

// Moves a window, at its fixed size, to the middle of the screen its parent
// is on, or of the primary screen when it has none.
void CentreOnScreen(QWidget *window);

// Enter on a focused push button clicks it, as Space does; no button of
// these windows is a default button, so Enter does nothing else. Returns
// whether the key was taken.
bool ClickFocusedButtonOnEnter(QWidget *window, QKeyEvent *event);

} // namespace quirsel::ui
