// SPDX-License-Identifier: MIT
#include "twin.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

namespace quirsel::bench {

namespace {

// Writes a window's description to a file, reads it back, rebuilds the window from stock Qt
// widgets and compares pictures of the two. SaveTwin and LoadTwin mirror each other field by
// field, so a change to one needs the same change in the other. ApplyTwinLook belongs before the
// windows are made, since parts carry only the fonts and colours that differ from what they
// inherit. TwinMenu and TwinDialog then set up the window, build its parts and place it, in that
// order. Parts name each other by index, which the file, BuildTwinParts and ControlAt rely on.
constexpr quint32 kMagic = 0x5154574e; // "QTWN"
// 96 dots per inch over 0.0254 metres is 3779.5, rounded up.
constexpr int kDotsPerMeter96Dpi = 3780;

// Images as their raw pixels: a twin program must not pay for decoding a
// picture that the program it stands beside carries ready. Opaque pictures
// stay opaque, so that copying them blends nothing.
void Write(QDataStream &out, const QImage &image)
{
    // Only RGB32 itself counts as opaque; a picture in another format becomes premultiplied
    // ARGB32. Both take four bytes a pixel, so rows have no padding and size and format alone give
    // the byte count: 10x4 pixels are 160 bytes.
    const QImage::Format format =
        image.format() == QImage::Format_RGB32 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const QImage pixels = image.convertToFormat(format);
    out << pixels.size() << pixels.devicePixelRatio() << int(format);
    // Raw data bypasses the stream's byte order, so the pixels lie in the file as they lie in
    // memory, and writer and reader must share that order.
    out.writeRawData(reinterpret_cast<const char *>(pixels.constBits()), int(pixels.sizeInBytes()));
}

QImage ReadImage(QDataStream &in)
{
    QSize size;
    qreal ratio = 1;
    int format = QImage::Format_ARGB32_Premultiplied;
    in >> size >> ratio >> format;
    // A null image is written as an empty size with no pixel bytes after it, so returning here
    // leaves the stream at the next field. A button without an icon comes back this way.
    if (size.isEmpty())
        return {};
    // The same size and format give the same byte count as on the writing side; the read below
    // depends on it.
    QImage image(size, QImage::Format(format));
    in.readRawData(reinterpret_cast<char *>(image.bits()), int(image.sizeInBytes()));
    image.setDevicePixelRatio(ratio);
    return image;
}

// The fields carry no tags, so operator>> must take them in this order and with these types. A new
// field of TwinPart needs its place in both.
QDataStream &operator<<(QDataStream &out, const TwinPart &p)
{
    out << int(p.kind) << p.parent << p.geometry << p.text << p.name << p.hidden << p.ownFont << p.font << qint32(p.colours.size());
    for (const TwinColour &c : p.colours)
        out << c.group << c.role << c.colour;
    out << p.autoFill << p.backgroundRole << p.wordWrap << p.alignment << p.textFormat << p.border << p.margins.left()
        << p.margins.top() << p.margins.right() << p.margins.bottom() << p.autoDefault << p.isDefault << p.flat;
    // The stream's own operator for QImage would store a PNG; Write keeps the pixels raw, and
    // ReadImage is its counterpart.
    Write(out, p.icon);
    out << p.iconSize << p.checked << p.shapeColour << p.lineWidth << p.line;
    return out;
}

// Colours are appended to what `p` holds, so it must be a fresh TwinPart, as LoadTwin passes.
QDataStream &operator>>(QDataStream &in, TwinPart &p)
{
    int kind = 0;
    qint32 colours = 0;
    in >> kind >> p.parent >> p.geometry >> p.text >> p.name >> p.hidden >> p.ownFont >> p.font >> colours;
    p.kind = TwinPart::Kind(kind);
    for (qint32 i = 0; i < colours && in.status() == QDataStream::Ok; ++i) {
        TwinColour c;
        in >> c.group >> c.role >> c.colour;
        p.colours.push_back(c);
    }
    int l = 0, t = 0, r = 0, b = 0;
    in >> p.autoFill >> p.backgroundRole >> p.wordWrap >> p.alignment >> p.textFormat >> p.border >> l >> t >> r >> b
        >> p.autoDefault >> p.isDefault >> p.flat;
    p.margins = QMargins(l, t, r, b);
    p.icon = ReadImage(in);
    in >> p.iconSize >> p.checked >> p.shapeColour >> p.lineWidth >> p.line;
    return in;
}

// A label that draws a black single-line outline over its edge.
class OutlinedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The label paints first, so that the outline lies over its text and background.
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setPen(Qt::black);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size. For an 80x20
        // label the rectangle is 79x19 and the outline covers columns 0 to 79 and rows 0 to 19;
        // without the cut the right and bottom edges would fall outside.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// A rectangle outline inside its box, or a filled line.
class ShapeWidget : public QWidget {
public:
    ShapeWidget(const TwinPart &part, QWidget *parent)
        : QWidget(parent), colour_(part.shapeColour), width_(part.lineWidth), line_(part.line)
    {
        // A shape can lie over other controls; clicks must pass through it to them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (line_) {
            // A line's thickness is that of its geometry; the line width is not used here.
            painter.fillRect(rect(), colour_);
            return;
        }
        // Four filled bars put the whole width inside the box, where a wide pen would straddle its
        // edge. In a 100x40 box with width 2 the bottom bar starts at row 38 and the right one at
        // column 98.
        painter.fillRect(QRect(0, 0, width(), width_), colour_);
        painter.fillRect(QRect(0, height() - width_, width(), width_), colour_);
        painter.fillRect(QRect(0, 0, width_, height()), colour_);
        painter.fillRect(QRect(width() - width_, 0, width_, height()), colour_);
    }

private:
    QColor colour_;
    int width_;
    bool line_;
};

// Fusion with a palette of its own whatever the desktop's theme.
class PaletteStyle : public QProxyStyle {
public:
    // The proxy takes ownership of `base`.
    PaletteStyle(QStyle *base, const QPalette &palette) : QProxyStyle(base), palette_(palette) {}
    QPalette standardPalette() const override { return palette_; }
    // Replaces the palette outright without asking the base style. This override hides the
    // overloads for widgets and the application, which the using line below brings back.
    void polish(QPalette &palette) override { palette = palette_; }
    using QProxyStyle::polish;

private:
    QPalette palette_;
};

// Starts from the palette the widget has now, so it needs its parent already. Only the listed
// entries become its own; the others go on following the parent.
void ApplyColours(QWidget *widget, const QList<TwinColour> &colours)
{
    if (colours.isEmpty())
        return;
    QPalette palette = widget->palette();
    for (const TwinColour &c : colours)
        palette.setColor(QPalette::ColorGroup(c.group), QPalette::ColorRole(c.role), c.colour);
    widget->setPalette(palette);
}

// The fixed density makes a point size give the same pixels on any screen: 12 points are 16
// pixels. The pixels start out undefined, so a caller must fill the image before drawing on it or
// reading it.
QImage Canvas(QSize size, QImage::Format format)
{
    QImage image(size, format);
    image.setDotsPerMeterX(kDotsPerMeter96Dpi);
    image.setDotsPerMeterY(kDotsPerMeter96Dpi);
    return image;
}

// The menu's surface in its colour, without the title, at `ratio`.
QImage Surface(const TwinOutline &outline, qreal ratio)
{
    // Rounded up so that a pixel covered in part still belongs to the surface: a width of 301 at
    // ratio 1.25 is 376.25, which makes 377.
    QImage image = Canvas(QSize(int(std::ceil(outline.size.width() * ratio)), int(std::ceil(outline.size.height() * ratio))),
                          QImage::Format_RGB32);
    image.fill(outline.surfaceColour);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Must run before the parts are built, since they inherit this palette, and before the window is
// shown, since changing the flags hides it.
void SetUpWindow(QWidget *window, const TwinOutline &outline)
{
    window->setWindowFlags(Qt::WindowFlags(outline.flags));
    window->setWindowTitle(outline.windowTitle);
    window->setFixedSize(outline.size);
    if (outline.ownWindowColour) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, outline.windowColour);
        window->setPalette(palette);
    }
    // With this attribute Qt does not erase the background before a paint event, so the window has
    // to cover its whole area itself.
    if (outline.opaquePaint)
        window->setAttribute(Qt::WA_OpaquePaintEvent);
}

void Place(QWidget *window, const TwinOutline &outline)
{
    if (!outline.centred) {
        window->move(outline.position);
        return;
    }
    // Centres within the area left free by task bars. With 1920x1040 available, a 400x300 window
    // goes to (760,370), whose centre (959,519) is the one ReadTwin tests for. Without a screen it
    // goes to (0,0).
    QRect frame(QPoint(0, 0), outline.size);
    if (const QScreen *screen = window->screen())
        frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace

// Replaces an existing file. False means that the file could not be opened or that a write to the
// stream failed. No stream version is set here or in LoadTwin, so both sides need a Qt with the
// same default format.
bool SaveTwin(const QString &path, const TwinApplication &application, const TwinOutline &outline)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << kMagic << application.palette << application.font << qint32(application.icons.size());
    for (const QImage &icon : application.icons)
        Write(out, icon);
    out << outline.size << outline.position << outline.centred << outline.flags << outline.windowTitle << outline.ownWindowColour
        << outline.windowColour << outline.opaquePaint << outline.surface << outline.surfaceColour
        << outline.title.text << outline.title.font << qint32(outline.title.copies.size());
    for (const TwinTitle::Copy &copy : outline.title.copies)
        out << copy.at << copy.colour;
    out << qint32(outline.titlePictures.size());
    for (const TwinPicture &picture : outline.titlePictures) {
        out << picture.ratio << picture.at;
        Write(out, picture.image);
    }
    out << outline.focus << qint32(outline.parts.size());
    for (const TwinPart &part : outline.parts)
        out << part;
    return out.status() == QDataStream::Ok;
}

// Appends to the lists and fills the fields as it goes. Both targets should therefore be fresh,
// and after a false return their contents are partial and must be dropped.
bool LoadTwin(const QString &path, TwinApplication &application, TwinOutline &outline)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 magic = 0;
    qint32 icons = 0;
    in >> magic >> application.palette >> application.font >> icons;
    if (magic != kMagic)
        return false;
    for (qint32 i = 0; i < icons; ++i)
        application.icons.push_back(ReadImage(in));
    qint32 copies = 0;
    in >> outline.size >> outline.position >> outline.centred >> outline.flags >> outline.windowTitle >> outline.ownWindowColour
        >> outline.windowColour >> outline.opaquePaint >> outline.surface >> outline.surfaceColour
        >> outline.title.text >> outline.title.font >> copies;
    // A file cut short changes the stream's status, which ends the loop instead of letting it run
    // to the count with empty entries. The entry being read at that point is still appended, and
    // the last line reports the failure.
    for (qint32 i = 0; i < copies && in.status() == QDataStream::Ok; ++i) {
        TwinTitle::Copy copy;
        in >> copy.at >> copy.colour;
        outline.title.copies.push_back(copy);
    }
    qint32 pictures = 0;
    in >> pictures;
    for (qint32 i = 0; i < pictures && in.status() == QDataStream::Ok; ++i) {
        TwinPicture picture;
        in >> picture.ratio >> picture.at;
        picture.image = ReadImage(in);
        outline.titlePictures.push_back(picture);
    }
    qint32 parts = 0;
    in >> outline.focus >> parts;
    for (qint32 i = 0; i < parts && in.status() == QDataStream::Ok; ++i) {
        TwinPart part;
        in >> part;
        outline.parts.push_back(part);
    }
    return in.status() == QDataStream::Ok;
}

void ApplyTwinLook(const TwinApplication &application)
{
    // Without the Fusion plugin the application keeps the style it has. Otherwise it takes
    // ownership of the new style.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(new PaletteStyle(fusion, application.palette));
    QApplication::setFont(application.font);
    if (!application.icons.isEmpty()) {
        QIcon icon;
        // One icon holds all the sizes, and Qt picks the fitting one for each use.
        for (const QImage &image : application.icons)
            icon.addPixmap(QPixmap::fromImage(image));
        QApplication::setWindowIcon(icon);
    }
}

// The widgets belong to their Qt parents; the vector only points at them and must not outlive the
// window. Its indices are those of outline.parts.
std::vector<QWidget *> BuildTwinParts(QWidget *window, const TwinOutline &outline)
{
    std::vector<QWidget *> made;
    made.reserve(size_t(outline.parts.size()));
    for (const TwinPart &p : outline.parts) {
        // Only earlier parts are in `made`, so a parent's index must be lower than its child's: an
        // option with parent 0 goes into the first part built.
        QWidget *parent = p.parent < 0 ? window : made[size_t(p.parent)];
        QWidget *widget = nullptr;
        // A new Kind needs a case here, or `widget` is still null when its geometry is set.
        switch (p.kind) {
        case TwinPart::Kind::Plain:
            widget = new QWidget(parent);
            break;
        case TwinPart::Kind::Shape:
            widget = new ShapeWidget(p, parent);
            break;
        case TwinPart::Kind::Label: {
            // The outline is only painted, not a QLabel frame, so it takes no room from the text.
            QLabel *label = p.border ? new OutlinedLabel(parent) : new QLabel(parent);
            label->setTextFormat(Qt::TextFormat(p.textFormat));
            label->setWordWrap(p.wordWrap);
            label->setAlignment(Qt::Alignment(p.alignment));
            label->setContentsMargins(p.margins);
            label->setText(p.text);
            widget = label;
            break;
        }
        case TwinPart::Kind::Entry: {
            auto *entry = new QLineEdit(parent);
            entry->setText(p.text);
            widget = entry;
            break;
        }
        case TwinPart::Kind::Button: {
            auto *button = new QPushButton(p.text, parent);
            // Set explicitly because a push button's default depends on whether it sits in a
            // dialog.
            button->setAutoDefault(p.autoDefault);
            button->setDefault(p.isDefault);
            button->setFlat(p.flat);
            if (!p.icon.isNull()) {
                // The picture keeps its own pixel ratio while the icon size is logical: at ratio 2
                // a 32x32 picture fills a 16x16 icon.
                button->setIcon(QIcon(QPixmap::fromImage(p.icon)));
                button->setIconSize(p.iconSize);
            }
            widget = button;
            break;
        }
        case TwinPart::Kind::Option: {
            auto *option = new QRadioButton(p.text, parent);
            // Radio buttons with the same parent exclude each other, so the grouping follows from
            // the parent index alone.
            option->setChecked(p.checked);
            widget = option;
            break;
        }
        case TwinPart::Kind::Frame:
            widget = new QGroupBox(p.text, parent);
            break;
        }
        widget->setGeometry(p.geometry);
        // Parts without a font of their own inherit the parent's, which was set when the parent
        // was built.
        if (p.ownFont)
            widget->setFont(p.font);
        ApplyColours(widget, p.colours);
        if (p.backgroundRole >= 0)
            widget->setBackgroundRole(QPalette::ColorRole(p.backgroundRole));
        if (p.autoFill)
            widget->setAutoFillBackground(true);
        // An explicit hide keeps the part hidden when the window is shown; the other parts appear
        // with the window.
        if (p.hidden)
            widget->hide();
        made.push_back(widget);
    }
    // Waits until all parts exist, as the index may name any of them. The window remembers the
    // choice and gives that part the focus once it becomes active.
    if (outline.focus >= 0)
        made[size_t(outline.focus)]->setFocus(Qt::OtherFocusReason);
    return made;
}

void DrawTwinTitle(QImage &image, const TwinTitle &title)
{
    if (title.copies.isEmpty())
        return;
    const qreal ratio = image.devicePixelRatio();
    QFont deviceFont = title.font;
    // The drawing below works in device pixels, so the font grows instead of the painter: 18
    // points at ratio 1.5 become 27.
    deviceFont.setPointSizeF(title.font.pointSizeF() * ratio);
    // Stands in for the mask, whose size depends on these metrics, so that they are measured at
    // the mask's density.
    const QImage probe = Canvas(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    const QFontMetricsF metrics(deviceFont, &probe);
    const qreal ascent = metrics.ascent();
    // Moving by the ascent puts the top of the text line at 0. The tight box adds glyphs that
    // overhang, and two pixels on each side leave room for smoothed edges.
    const QRectF ink = metrics.boundingRect(title.text)
                           .united(metrics.tightBoundingRect(title.text))
                           .translated(0, ascent)
                           .adjusted(-2, -2, 2, 2);
    // Rounds outwards to whole pixels. Ink from -1.6 to 122.3 gives a left edge of -2 and a right
    // edge of 123: the mask is 125 wide and its text starts at x 2.
    const QPoint topLeft(int(std::floor(ink.left())), int(std::floor(ink.top())));
    const QPoint bottomRight(int(std::ceil(ink.right())), int(std::ceil(ink.bottom())));
    QImage mask = Canvas(QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()),
                         QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setFont(deviceFont);
        // White on transparent leaves each pixel's coverage in its alpha.
        painter.setPen(Qt::white);
        painter.drawText(QPointF(-topLeft.x(), ascent - topLeft.y()), title.text);
    }
    QImage coloured;
    QColor colour;
    // From here positions are device pixels; the ratio read above is put back at the end.
    image.setDevicePixelRatio(1.0);
    for (const TwinTitle::Copy &copy : title.copies) {
        // The coloured mask is reused while the colour stays the same, so copies in black, black,
        // white colour it twice.
        if (coloured.isNull() || copy.colour != colour) {
            colour = copy.colour;
            coloured = mask.copy();
            QPainter painter(&coloured);
            // SourceIn keeps the mask's alpha and replaces its colour, so a pixel half covered
            // becomes the colour at half strength.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(coloured.rect(), colour);
        }
        // Whole pixels keep the mask from being resampled. A position of 30 twips at ratio 1.5 is
        // 30 / 15 * 1.5 = 3 pixels. Later copies lie over earlier ones.
        const QPoint cell(int(std::lround(copy.at.x() / 15 * ratio)), int(std::lround(copy.at.y() / 15 * ratio)));
        QPainter painter(&image);
        painter.drawImage(cell + topLeft, coloured);
    }
    image.setDevicePixelRatio(ratio);
}

void PredrawTwinTitle(TwinOutline &outline, const QList<qreal> &ratios)
{
    outline.titlePictures.clear();
    if (!outline.surface)
        return;
    for (const qreal ratio : ratios) {
        const QImage plain = Surface(outline, ratio);
        // Shares the pixels until the title is drawn, when `drawn` gets its own and `plain` stays
        // untouched.
        QImage drawn = plain;
        DrawTwinTitle(drawn, outline.title);
        QRect area;
        for (int y = 0; y < drawn.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x)
                if (a[x] != b[x])
                    area |= QRect(x, y, 1, 1);
        }
        // A title that changes nothing leaves no picture for this ratio, and TwinMenu then draws
        // it itself.
        if (area.isEmpty())
            continue;
        QImage picture = drawn.copy(area);
        // The copy inherits the surface's ratio, but TwinPicture is placed and measured in device
        // pixels.
        picture.setDevicePixelRatio(1.0);
        outline.titlePictures.push_back({ratio, area.topLeft(), picture});
    }
}

TwinMenu::TwinMenu(const TwinOutline &outline)
{
    SetUpWindow(this, outline);
    if (outline.surface) {
        const qreal ratio = devicePixelRatioF();
        background_ = Surface(outline, ratio);
        const auto fits = [&](const TwinPicture &p) {
            // The ratio must match exactly, since a scaled picture would differ from a drawn
            // title: with pictures for 1 and 1.5, a window at 1.25 draws its own. A picture
            // reaching beyond the surface is passed over too.
            return p.ratio == ratio && QRect(QPoint(0, 0), background_.size()).contains(QRect(p.at, p.image.size()));
        };
        const auto picture = std::find_if(outline.titlePictures.cbegin(), outline.titlePictures.cend(), fits);
        if (picture != outline.titlePictures.cend()) {
            // Copied in device pixels, one to one.
            background_.setDevicePixelRatio(1.0);
            QPainter painter(&background_);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(picture->at, picture->image);
            // The painter must finish before the image's ratio changes under it.
            painter.end();
            background_.setDevicePixelRatio(ratio);
        } else {
            DrawTwinTitle(background_, outline.title);
        }
    }
    parts_ = BuildTwinParts(this, outline);
    Place(this, outline);
}

void TwinMenu::paintEvent(QPaintEvent *)
{
    // An outline without a surface leaves the window to Qt's ordinary background.
    if (background_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), background_);
}

TwinDialog::TwinDialog(const TwinOutline &outline, QWidget *parent) : QDialog(parent)
{
    SetUpWindow(this, outline);
    setModal(true);
    parts_ = BuildTwinParts(this, outline);
    Place(this, outline);
}

namespace {

// The name of the topmost shown control at `point` of the window.
QString ControlAt(const TwinOutline &outline, QPoint point)
{
    QString found;
    std::vector<QRect> inWindow;
    std::vector<bool> shown;
    for (const TwinPart &p : outline.parts) {
        const bool root = p.parent < 0;
        // Geometry is relative to the parent, so positions add up: an option at (5,6) in a frame
        // at (10,20) lies at (15,26).
        const QPoint offset = root ? QPoint() : inWindow[size_t(p.parent)].topLeft();
        inWindow.push_back(p.geometry.translated(offset));
        shown.push_back(!p.hidden && (root || shown[size_t(p.parent)]));
        // Later parts lie over earlier ones, so the last hit wins, even if its name is empty. A
        // part under a hidden parent counts as hidden.
        if (shown.back() && inWindow.back().contains(point))
            found = p.name;
    }
    return found;
}

} // namespace

QString CompareGrabs(const QImage &program, const QImage &twin, const TwinOutline *outline, bool &same)
{
    // Dropping alpha leaves only the colours to compare.
    const QImage a = program.convertToFormat(QImage::Format_RGB32);
    const QImage b = twin.convertToFormat(QImage::Format_RGB32);
    same = false;
    if (a.isNull() || b.isNull())
        return a.isNull() ? QStringLiteral("no picture of the program's window") : QStringLiteral("no picture of the twin");
    if (a.size() != b.size())
        return QStringLiteral("sizes differ, %1x%2 against the twin's %3x%4 pixels")
            .arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    qsizetype differ = 0;
    QRect box;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] != rb[x]) {
                ++differ;
                box |= QRect(x, y, 1, 1);
                // Rows are scanned from the top and each from the left, so this is the topmost
                // difference, leftmost in its row.
                if (first.x() < 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (differ == 0) {
        same = true;
        return QStringLiteral("identical, %1x%2 pixels").arg(a.width()).arg(a.height());
    }
    QString where;
    if (outline) {
        // Parts are placed in logical pixels: device pixel (30,45) at ratio 1.5 is looked up at
        // (20,30).
        const qreal ratio = a.devicePixelRatio();
        const QString control = ControlAt(*outline, QPoint(int(first.x() / ratio), int(first.y() / ratio)));
        where = control.isEmpty() ? QStringLiteral(" on the window") : QStringLiteral(" in %1").arg(control);
    }
    // The box's right and bottom are inclusive. The mask takes off the alpha byte, so a colour is
    // six hex digits padded with zeros: pure blue reads 0000ff.
    return QStringLiteral("%1 of %2x%3 pixels differ, within (%4,%5)-(%6,%7); the first at (%8,%9)%10: #%11 against the "
                          "twin's #%12")
        .arg(differ).arg(a.width()).arg(a.height())
        .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())
        .arg(first.x()).arg(first.y()).arg(where)
        .arg(a.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .arg(b.pixel(first) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace quirsel::bench
