// SPDX-License-Identifier: MIT
#include "twin_reader.h"

#include "core/layouts.h"
#include "core/menu_layout.h"
#include "shell/form1.h"
#include "shell/menu_background.h"
#include "widgets/controls.h"
#include "widgets/layout_builder.h"
#include "widgets/locale_symbols.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace quirsel::bench {

namespace {

// Reads a live window into a TwinOutline, and the application's palette, font and icon into a
// TwinApplication. ReadTwin takes the window's own properties first, then the title if it is the
// menu, then walks the descendants and records one part for each. Fonts, colours and background
// roles are marked only where they differ from the parent or the class, so that a twin inherits
// the rest. The layout table, searched by object name, supplies the borders and shapes; with no
// table or no match a control simply has neither.
const layout::Control *ControlOf(const layout::WindowLayout *table, const QString &name)
{
    if (!table)
        return nullptr;
    for (const layout::Control &control : table->controls)
        if (ui::Q(control.name) == name)
            return &control;
    return nullptr;
}

// The colours of `widget`'s palette that differ from `parent`'s.
QList<TwinColour> OwnColours(const QPalette &palette, const QPalette &parent)
{
    // Each group is compared role by role, so a colour that differs only when disabled is kept for
    // that group alone.
    QList<TwinColour> colours;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            if (palette.color(group, role) != parent.color(group, role))
                colours.push_back({g, r, palette.color(group, role)});
        }
    return colours;
}

// The background role of a widget of the same class made plainly.
int DefaultBackgroundRole(const QWidget &widget)
{
    // The samples are made once, on the first call, so a QApplication must exist by then.
    static const int entry = QLineEdit().backgroundRole();
    static const int button = QPushButton().backgroundRole();
    static const int option = QRadioButton().backgroundRole();
    static const int frame = QGroupBox().backgroundRole();
    static const int label = QLabel().backgroundRole();
    static const int plain = QWidget().backgroundRole();
    // The casts also match subclasses, so a program's own control is measured against the Qt class
    // it derives from.
    if (qobject_cast<const QLineEdit *>(&widget))
        return entry;
    if (qobject_cast<const QRadioButton *>(&widget))
        return option;
    if (qobject_cast<const QPushButton *>(&widget))
        return button;
    if (qobject_cast<const QGroupBox *>(&widget))
        return frame;
    if (qobject_cast<const QLabel *>(&widget))
        return label;
    return plain;
}

} // namespace

TwinOutline ReadTwin(const QWidget &window)
{
    TwinOutline outline;
    outline.size = window.size();
    outline.position = window.pos();
    // Compares whole-pixel centres, the same arithmetic Place uses to put the twin back. The
    // position is kept as well, for windows that are not centred.
    if (const QScreen *screen = window.screen())
        outline.centred = QRect(window.pos(), window.size()).center() == screen->availableGeometry().center();
    outline.flags = int(window.windowFlags());
    outline.windowTitle = window.windowTitle();
    const QPalette &appPalette = QApplication::palette();
    // Recorded only if it differs from the application's colour; otherwise the twin's window
    // follows its own application palette.
    if (window.palette().color(QPalette::Window) != appPalette.color(QPalette::Window)) {
        outline.ownWindowColour = true;
        outline.windowColour = window.palette().color(QPalette::Window);
    }
    outline.opaquePaint = window.testAttribute(Qt::WA_OpaquePaintEvent);
    const layout::WindowLayout *table = FindLayout(ui::S(window.objectName()));

    if (dynamic_cast<const ui::Form1 *>(&window)) {
        // The menu paints a surface in its colour with the layered title on it.
        outline.surface = true;
        outline.surfaceColour = ui::MenuBackgroundColor();
        const layout::LayeredTitle &title = kMenuTitle;
        QFont font = ui::SansFont(8.25);
        // Size, family and stretch replace what SansFont chose, and its other settings stay. The
        // size is cut to whole points.
        font.setPointSizeF(double(std::int16_t(title.font.points)));
        font.setFamily(ui::StandInFamily(ui::Q(title.font.face)));
        font.setStretch(QFont::Unstretched);
        outline.title.text = ui::Q(title.text);
        outline.title.font = font;
        // Positions are passed on in twips; DrawTwinTitle turns them into pixels. The order
        // matters, as later copies cover earlier ones.
        for (const layout::TitleCopy &copy : layout::LayeredCopies(title).copies)
            outline.title.copies.push_back({QPointF(copy.left, copy.top), ui::ToQColor(copy.color)});
    }

    // The search goes depth first and lists a widget before its own children, which is the order
    // BuildTwinParts needs.
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    const QWidget *focus = window.focusWidget();
    for (const QWidget *child : children) {
        TwinPart p;
        p.geometry = child->geometry();
        p.name = child->objectName();
        // The window is not in the list, so its direct children get -1, the value that stands for
        // the window.
        p.parent = int(children.indexOf(child->parentWidget()));
        // Tells whether the child itself was hidden. Asking for visibility would also count
        // children of a window not yet shown.
        p.hidden = child->isHidden();
        const QWidget *parent = child->parentWidget();
        p.ownFont = child->font() != parent->font();
        p.font = child->font();
        p.colours = OwnColours(child->palette(), parent->palette());
        p.autoFill = child->autoFillBackground();
        if (const auto *option = qobject_cast<const QRadioButton *>(child)) {
            p.kind = TwinPart::Kind::Option;
            p.text = option->text();
            p.checked = option->isChecked();
        } else if (const auto *button = qobject_cast<const QPushButton *>(child)) {
            p.kind = TwinPart::Kind::Button;
            p.text = button->text();
            p.autoDefault = button->autoDefault();
            p.isDefault = button->isDefault();
            p.flat = button->isFlat();
            if (!button->icon().isNull()) {
                p.iconSize = button->iconSize();
                // Rendered at the child's density, so a 16x16 icon at ratio 2 can give 32x32
                // pixels.
                p.icon = button->icon().pixmap(button->iconSize(), child->devicePixelRatioF()).toImage();
            }
        } else if (const auto *entry = qobject_cast<const QLineEdit *>(child)) {
            p.kind = TwinPart::Kind::Entry;
            p.text = entry->text();
        } else if (const auto *frame = qobject_cast<const QGroupBox *>(child)) {
            p.kind = TwinPart::Kind::Frame;
            p.text = frame->title();
        } else if (const auto *label = qobject_cast<const QLabel *>(child)) {
            p.kind = TwinPart::Kind::Label;
            p.text = label->text();
            p.wordWrap = label->wordWrap();
            p.alignment = int(label->alignment());
            p.textFormat = int(label->textFormat());
            p.margins = label->contentsMargins();
            const layout::Control *control = ControlOf(table, child->objectName());
            // The label's properties do not tell of the border, so it comes from the table; a
            // label missing there gets none.
            p.border = control && control->border;
        } else if (const layout::Control *control = ControlOf(table, child->objectName());
                   control && (control->kind == layout::Kind::Rectangle || control->kind == layout::Kind::Line)) {
            // Reached only by widgets of none of the classes above. One whose table entry is
            // neither a rectangle nor a line stays Plain.
            p.kind = TwinPart::Kind::Shape;
            p.line = control->kind == layout::Kind::Line;
            p.shapeColour = ui::ToQColor(control->foreground.value_or(layout::Rgb{}));
            p.lineWidth = control->lineWidth;
        }
        if (child->backgroundRole() != DefaultBackgroundRole(*child))
            p.backgroundRole = int(child->backgroundRole());
        // Taken before the part is appended, so the count is this part's index: with three parts
        // stored, the focus is 3. If no child has the focus it stays -1.
        if (child == focus)
            outline.focus = int(outline.parts.size());
        outline.parts.push_back(p);
    }
    return outline;
}

TwinApplication ReadTwinApplication()
{
    TwinApplication application;
    application.palette = QApplication::palette();
    application.font = QApplication::font();
    const QIcon icon = QApplication::windowIcon();
    // Ratio 1 makes these sizes device pixels whatever the screen. An icon is not enlarged, so a
    // large request can return a smaller picture. A null icon leaves the list empty, and
    // ApplyTwinLook then sets none.
    for (const int size : {16, 32, 64, 128})
        if (!icon.isNull())
            application.icons.push_back(icon.pixmap(QSize(size, size), 1.0).toImage());
    return application;
}

} // namespace quirsel::bench
