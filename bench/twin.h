// SPDX-License-Identifier: MIT
// The twins of the benchmark: windows that show what the program's windows
// show, pixel for pixel, built with plain public Qt calls and nothing of the
// program. What a twin copies (the controls' kinds, places, captions,
// fonts, colours, wrapping, alignment, frames, visibility, focus, the title
// drawn on the menu's surface) is read from the program's own window once,
// at the bench's start (ReadTwin in twin_reader.h), so a twin cannot drift
// from the windows it stands beside. This file and twin.cpp use Qt alone:
// the start-up twin is a program of its own built from them.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;

namespace quirsel::bench {

// A colour of a control's palette that differs from its parent's.
struct TwinColour {
    int group = 0; // QPalette::ColorGroup
    int role = 0;  // QPalette::ColorRole
    QColor colour;
};

// One child widget of a window, parents before children.
struct TwinPart {
    enum class Kind { Plain, Shape, Label, Entry, Button, Option, Frame };
    Kind kind = Kind::Plain;
    int parent = -1; // index of the parent part; -1: the window
    QRect geometry;
    QString text; // caption, entry text or frame title
    QString name; // the program's control, for the bench's messages; the twin's widgets have no names
    bool hidden = false;
    bool ownFont = false; // a font set on this control
    QFont font;
    QList<TwinColour> colours; // set on this control
    bool autoFill = false;
    int backgroundRole = -1; // set where it is not the class's own
    // Labels
    bool wordWrap = false;
    int alignment = 0;
    int textFormat = 0;
    bool border = false; // a black single-line outline
    QMargins margins;
    // Buttons
    bool autoDefault = false;
    bool isDefault = false;
    bool flat = false;
    QImage icon; // the picture at iconSize, device pixels
    QSize iconSize;
    // Options
    bool checked = false;
    // Shapes: a rectangle outline of `lineWidth` inside the box, or a filled line
    QColor shapeColour;
    int lineWidth = 0;
    bool line = false;
};

// A text drawn on a window's own surface in layered copies, in device
// pixels at ratio 1 (`at` in twips, 15 to a pixel).
struct TwinTitle {
    QString text;
    QFont font;
    struct Copy {
        QPointF at;
        QColor colour;
    };
    QList<Copy> copies;
};

// The title drawn beforehand on the surface at one density: the rectangle
// of device pixels that drawing it changed, to be copied where it was drawn.
struct TwinPicture {
    qreal ratio = 1;
    QPoint at;    // device pixels
    QImage image; // at ratio 1, opaque
};

struct TwinOutline {
    QSize size;
    QPoint position;
    bool centred = false; // on the screen it shows on, wherever that is
    int flags = 0; // Qt::WindowFlags
    QString windowTitle;
    bool ownWindowColour = false;
    QColor windowColour;
    bool opaquePaint = false;
    bool surface = false; // paints a background image of its own
    QColor surfaceColour;
    TwinTitle title;      // drawn on the surface
    QList<TwinPicture> titlePictures; // the title drawn beforehand (PredrawTwinTitle)
    int focus = -1;       // the part that has the focus
    QList<TwinPart> parts;
};

// What a program of its own needs beside the window: its style's palette,
// its font and window icon.
struct TwinApplication {
    QPalette palette;
    QFont font;
    QList<QImage> icons;
};

// A file a twin program reads its window from.
bool SaveTwin(const QString &path, const TwinApplication &application, const TwinOutline &outline);
bool LoadTwin(const QString &path, TwinApplication &application, TwinOutline &outline);

// Gives a QApplication the look of the program: Fusion, whose palette is
// `application.palette` whatever the desktop's theme, the font, the icon.
void ApplyTwinLook(const TwinApplication &application);

// The child widgets of `window` built from `outline`, in the order of its parts.
std::vector<QWidget *> BuildTwinParts(QWidget *window, const TwinOutline &outline);

// Draws the outline's title on its surface once at each of `ratios` and
// keeps the pictures in `outline.titlePictures`, as the program's build
// draws its menu's title for the program to copy at start.
void PredrawTwinTitle(TwinOutline &outline, const QList<qreal> &ratios);

// A window that shows a main menu: its surface with the title on it and its
// controls. Where the outline carries a picture of the title at the
// window's density, the title's pixels are copied from it; otherwise the
// title is drawn.
class TwinMenu : public QWidget {
public:
    explicit TwinMenu(const TwinOutline &outline);
    QWidget *part(int index) const { return parts_.at(size_t(index)); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage background_;
    std::vector<QWidget *> parts_;
};

// A modal dialog with a calculator's controls.
class TwinDialog : public QDialog {
public:
    TwinDialog(const TwinOutline &outline, QWidget *parent);
    QWidget *part(int index) const { return parts_.at(size_t(index)); }

private:
    std::vector<QWidget *> parts_;
};

// Draws the title's copies into `image` as a layered text: the text
// rendered once as a coverage mask, coloured, and blended at each copy.
void DrawTwinTitle(QImage &image, const TwinTitle &title);

// Compares a grab of the program's window with one of its twin: "identical,
// WxH pixels", or which pixels differ (how many, where, the first of them,
// and the control shown there when the window's `outline` is given). `same`
// says which.
QString CompareGrabs(const QImage &program, const QImage &twin, const TwinOutline *outline, bool &same);

} // namespace quirsel::bench
