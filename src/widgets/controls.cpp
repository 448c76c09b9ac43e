// SPDX-License-Identifier: MIT
#include "widgets/controls.h"

#include "widgets/locale_symbols.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <array>
#include <vector>

namespace quirsel::ui {

namespace {

void Place(QWidget *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
}

// A label with a single-line border in a colour of its own, black in the
// classic look whatever colour its text has.
class Label : public QLabel {
public:
    Label(bool border, QWidget *parent) : QLabel(parent), border_(border)
    {
        if (border_)
            setContentsMargins(1, 1, 1, 1);
    }

    void setBorderColour(const QColor &colour)
    {
        if (colour == borderColour_)
            return;
        borderColour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (border_) {
            QPainter painter(this);
            if (devicePixelRatioF() == 1.0) {
                // The same pixels as the outline below at this density (at
                // others the stroke's edges fall otherwise), four fills
                // costing less than a stroked outline.
                const int w = width(), h = height();
                painter.fillRect(0, 0, w, 1, borderColour_);
                painter.fillRect(0, h - 1, w, 1, borderColour_);
                painter.fillRect(0, 1, 1, h - 2, borderColour_);
                painter.fillRect(w - 1, 1, 1, h - 2, borderColour_);
            } else {
                painter.setPen(borderColour_);
                painter.drawRect(rect().adjusted(0, 0, -1, -1));
            }
        }
    }

private:
    bool border_;
    QColor borderColour_ = Qt::black;
};

// Fonts and palettes are set on a control only where they differ from what
// it inherits from its window: a control that inherits shares its window's
// palette and font, so Qt resolves them once, and the style's cache of
// painted button faces (keyed by the palette) serves every button alike.
void SetFontIfOwn(QWidget *widget, const QFont &font)
{
    if (font != widget->font())
        widget->setFont(font);
}

// The colours a control shows in place of some it inherits, at most two.
struct OwnColours {
    struct Role {
        QPalette::ColorRole role;
        QColor colour;
        bool operator==(const Role &) const = default;
    };
    std::array<Role, 2> roles{};
    int count = 0;

    void set(QPalette::ColorRole role, const QColor &colour) { roles[size_t(count++)] = {role, colour}; }
    bool operator==(const OwnColours &) const = default;
};

// A palette of a control's own marks every role as set, those it inherits
// with the inherited colours: Qt then has nothing left to resolve against the
// inherited palette when the control takes it, where it would otherwise copy
// every other role again for each control. Such a control no longer follows
// a later change of its window's palette; no window changes its palette once
// its controls are built, and the program's palette sets every role.
//
// Each such palette is made once, from the palette inherited and the colours
// changed, and kept: the controls that look alike, in this window and in
// every later opening of a window, take the same palette object, with no
// copy of the inherited palette's brushes to make, change and free again.
void SetColoursIfOwn(QWidget *widget, const OwnColours &colours)
{
    // Colours given again (the look changed) start from what it inherits.
    if (widget->testAttribute(Qt::WA_SetPalette))
        widget->setPalette(QPalette());
    struct Made {
        QPalette inherited;
        OwnColours colours;
        std::optional<QPalette> own;  // none where the colours are the inherited ones
    };
    static std::vector<Made> made;
    const QPalette &inherited = widget->palette();
    for (const Made &m : made) {
        if (m.colours == colours && m.inherited == inherited) {
            if (m.own)
                widget->setPalette(*m.own);
            return;
        }
    }
    QPalette palette = inherited;
    for (int i = 0; i < colours.count; ++i)
        palette.setColor(colours.roles[size_t(i)].role, colours.roles[size_t(i)].colour);
    std::optional<QPalette> own;
    if (palette != inherited) {
        palette.setResolveMask(~QPalette::ResolveMask(0));
        own = palette;
    }
    made.push_back({inherited, colours, own});
    if (own)
        widget->setPalette(*own);
}

// Whether a control made earlier in the same parent, and so beneath
// `widget`, shares some of its place.
bool OverlapsEarlierSiblings(const QWidget *widget)
{
    for (const QObject *child : widget->parentWidget()->children()) {
        if (child == widget)
            break;
        if (child->isWidgetType() && static_cast<const QWidget *>(child)->geometry().intersects(widget->geometry()))
            return true;
    }
    return false;
}

// Whether a label must fill its background to show its colour: where
// nothing but its parent's plain fill lies under it (a window or frame that
// Qt fills with its palette's colour, no earlier control overlapping), and
// that fill is the label's colour, the label shows the same pixels unfilled,
// and Qt then gives it no fill and no opaque region of its own. A parent that
// paints itself (the menu's surface) may show anything there.
bool MustFill(const QLabel *label)
{
    if (OverlapsEarlierSiblings(label))
        return true;
    const QColor colour = label->palette().color(QPalette::Window);
    for (const QWidget *under = label->parentWidget(); under; under = under->parentWidget()) {
        if (under->testAttribute(Qt::WA_OpaquePaintEvent) || under->testAttribute(Qt::WA_StyledBackground))
            return true;
        if (under->isWindow() || under->autoFillBackground())
            return under->palette().color(under->backgroundRole()) != colour;
    }
    return true;
}

constexpr layout::Platform kPlatform =
#ifdef Q_OS_WIN
    layout::Platform::Windows;
#else
    layout::Platform::Linux;
#endif

} // namespace

layout::InstalledFace StandInFace(std::string_view design)
{
    const std::span<const layout::InstalledFace> faces = layout::FacesFor(design, kPlatform);
    if (faces.empty())
        return {design, 100};
    if (faces.size() == 1)
        return faces.front();
    // The list of installed families, not hasFamily(), which first resolves
    // the name through the system's aliases: that alone costs as much as the
    // search it spares. The look adds the faces the program carries where
    // none is installed, so the last one is there.
    const QStringList installed = QFontDatabase::families();
    for (const layout::InstalledFace &face : faces)
        if (installed.contains(Q(face.family), Qt::CaseInsensitive))
            return face;
    return faces.back();
}

QString StandInFamily(const QString &design)
{
    return Q(StandInFace(S(design)).family);
}

QFont SansFont(double points, bool bold)
{
    static const layout::InstalledFace face = StandInFace(layout::kSansFace);
    QFont font(Q(face.family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setStretch(face.stretch);
#ifdef Q_OS_WIN
    // Outlines fitted to the pixel grid only vertically, as fontconfig asks
    // on Linux: widths stay fractional, so the narrowing is even and kerning
    // takes no whole pixel from a blank beside a capital ("CALCOLA LE").
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

void Recolour(QLabel *label, const Look &look)
{
    OwnColours colours;
    if (look.text)
        colours.set(QPalette::WindowText, *look.text);
    if (look.background)
        colours.set(QPalette::Window, *look.background);
    SetColoursIfOwn(label, colours);
    if (auto *own = dynamic_cast<Label *>(label))
        own->setBorderColour(look.borderColour);
    label->setAutoFillBackground(!look.transparent && MustFill(label));
}

void Recolour(QLineEdit *entry, const Look &look)
{
    OwnColours colours;
    if (look.text)
        colours.set(QPalette::Text, *look.text);
    if (look.background)
        colours.set(QPalette::Base, *look.background);
    SetColoursIfOwn(entry, colours);
}

void Recolour(QPushButton *button, const Look &look)
{
    OwnColours colours;
    if (look.background)
        colours.set(QPalette::Button, *look.background);
    SetColoursIfOwn(button, colours);
}

void RecolourFrame(QGroupBox *frame, const std::optional<QColor> &captionColor)
{
    OwnColours colours;
    if (captionColor)
        colours.set(QPalette::WindowText, *captionColor);
    SetColoursIfOwn(frame, colours);
}

void RecolourOption(QRadioButton *option)
{
    // The frame's caption colour must not reach the option captions.
    OwnColours colours;
    colours.set(QPalette::WindowText, option->parentWidget()->parentWidget()->palette().color(QPalette::WindowText));
    SetColoursIfOwn(option, colours);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                  const Look &look)
{
    auto *label = new Label(look.border, parent);
    Place(label, name, geometry);
    SetFontIfOwn(label, look.font);
    label->setWordWrap(look.wordWrap);
    label->setAlignment(look.alignment | Qt::AlignTop);
    // The format before the caption: a caption already there would be laid
    // out again.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    Recolour(label, look);
    return label;
}

QLineEdit *MakeEntry(QWidget *parent, const char *name, const QRect &geometry, const Look &look,
                     const QString &toolTip)
{
    auto *entry = new QLineEdit(parent);
    Place(entry, name, geometry);
    SetFontIfOwn(entry, look.font);
    Recolour(entry, look);
    // A box that lies over other controls fills its corners, outside its
    // rounded frame, with the face colour that shows there anyway: filled
    // so, it is opaque to Qt, and a keystroke repaints the box alone, not the
    // controls beneath it (frmdB's worked example overlaps two labels, whose
    // captions Qt would lay out again at every key).
    if (OverlapsEarlierSiblings(entry)) {
        entry->setBackgroundRole(QPalette::Window);
        entry->setAutoFillBackground(true);
    }
    if (!toolTip.isEmpty())
        entry->setToolTip(toolTip);
    return entry;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                        const Look &look)
{
    auto *button = new QPushButton(caption, parent);
    Place(button, name, geometry);
    SetFontIfOwn(button, look.font);
    // No button of these windows is a default button: Enter in an entry box
    // must not click one.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (look.background)
        Recolour(button, look);
    return button;
}

QGroupBox *MakeFrame(QWidget *parent, const char *name, const QRect &geometry, const QString &caption,
                     const QFont &font, const std::optional<QColor> &captionColor)
{
    auto *frame = new QGroupBox(caption, parent);
    Place(frame, name, geometry);
    SetFontIfOwn(frame, font);
    frame->setFlat(false);
    if (captionColor)
        RecolourFrame(frame, captionColor);
    return frame;
}

QRadioButton *MakeOption(QGroupBox *frame, const char *name, const QRect &geometry, const QString &caption,
                         const QFont &font, const QString &toolTip)
{
    auto *option = new QRadioButton(caption, frame);
    Place(option, name, geometry);
    SetFontIfOwn(option, font);
    RecolourOption(option);
    if (!toolTip.isEmpty())
        option->setToolTip(toolTip);
    return option;
}

Shape::Shape(QWidget *parent, const char *name, Kind kind, const QColor &color, int width)
    : QWidget(parent), kind_(kind), color_(color), width_(width)
{
    setObjectName(QString::fromLatin1(name));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setColor(const QColor &color)
{
    if (color == color_)
        return;
    color_ = color;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (kind_ == Kind::Rectangle) {
        // The border lies inside the shape's box.
        const int w = width_;
        painter.fillRect(QRect(0, 0, width(), w), color_);
        painter.fillRect(QRect(0, height() - w, width(), w), color_);
        painter.fillRect(QRect(0, 0, w, height()), color_);
        painter.fillRect(QRect(width() - w, 0, w, height()), color_);
    } else {
        painter.fillRect(rect(), color_);
    }
}

Shape *MakeRectangle(QWidget *parent, const char *name, const QRect &geometry, const QColor &color, int width)
{
    auto *shape = new Shape(parent, name, Shape::Kind::Rectangle, color, width);
    shape->setGeometry(geometry);
    return shape;
}

Shape *MakeHorizontalLine(QWidget *parent, const char *name, int x1, int x2, int y, const QColor &color,
                          int width)
{
    auto *shape = new Shape(parent, name, Shape::Kind::Line, color, width);
    // A line of width w is centred on its y coordinate.
    const int top = Px(y) - (width - 1) / 2;
    shape->setGeometry(QRect(Px(x1), top, Px(x2) - Px(x1) + 1, width));
    return shape;
}

namespace {

void SetSelectable(QLabel *label, bool selectable)
{
    label->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    // A label selectable by mouse would otherwise take the focus on a click.
    label->setFocusPolicy(Qt::NoFocus);
}

// A selectable label lays out and paints its caption through a text
// document, which made every keystroke in a calculator about twice as dear:
// the results change at each one. So a result label is selectable only
// while the pointer is over it, and for as long as it holds a selection.
class SelectableUnderPointer : public QObject {
public:
    explicit SelectableUnderPointer(QLabel *label) : QObject(label), label_(label)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter)
            SetSelectable(label_, true);
        else if (event->type() == QEvent::Leave && !label_->hasSelectedText())
            SetSelectable(label_, false);
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *label_;
};

} // namespace

void MakeCopyable(std::span<QLabel *const> labels)
{
    for (QLabel *label : labels) {
        SetSelectable(label, label->underMouse());
        new SelectableUnderPointer(label);
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(label, &QWidget::customContextMenuRequested, label, [label](const QPoint &at) {
            QMenu menu(label);
            menu.setObjectName(QStringLiteral("copyMenu"));
            QAction *copy = menu.addAction(QStringLiteral("Copia"));
            copy->setEnabled(!label->text().isEmpty());
            if (menu.exec(label->mapToGlobal(at)) == copy)
                QGuiApplication::clipboard()->setText(label->text());
        });
    }
}

void WriteCaptionIfSet(QLabel *label, const std::optional<std::string_view> &caption)
{
    if (caption)
        label->setText(Q(*caption));
}

void CentreOnScreen(QWidget *window)
{
    const QWidget *parent = window->parentWidget();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), window->size());
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

bool ClickFocusedButtonOnEnter(QWidget *window, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QPushButton *>(window->focusWidget());
    if (!button || !button->isEnabled())
        return false;
    event->accept();
    button->click();
    return true;
}

} // namespace quirsel::ui
