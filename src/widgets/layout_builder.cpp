// SPDX-License-Identifier: MIT
#include "widgets/layout_builder.h"

#include "widgets/colour_scheme.h"
#include "widgets/controls.h"
#include "widgets/locale_symbols.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace quirsel::ui {

namespace {

// A label's border in the classic look: black whatever its text's colour.
constexpr layout::Rgb kClassicBorder = layout::Hex(0x000000);

// Turns layout tables into Qt widgets, and later recolours or rewrites those widgets.
// BuildControls makes them in one pass over the table and links labels, entries and tab stops
// afterwards, when every name can be found. Its BuiltControls result serves ApplyUpdates, while
// RestyleControls needs just the window and the same table, because it finds the widgets by object
// name. Building and restyling share LookOf and StrokeOf, so both choose those colours by the same
// rule.
QRect ToRect(const layout::Place &place) { return Twips(place.left, place.top, place.width, place.height); }

// A stroke's colour; the layouts set one for every line and rectangle.
QColor StrokeOf(const layout::Control &control)
{
    // A control without a foreground asks the scheme with a default Rgb, and a scheme that gives
    // no colour ends in black.
    return SchemeColour(Part::Stroke, control.foreground.value_or(layout::Rgb{})).value_or(QColor(Qt::black));
}

Qt::Alignment ToAlignment(layout::Alignment alignment)
{
    switch (alignment) {
    case layout::Alignment::Left:
        // Leaves the switch for the final return, which also answers a value outside the
        // enumeration.
        break;
    case layout::Alignment::Center:
        return Qt::AlignHCenter;
    case layout::Alignment::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// The fonts of one window's controls, each made once: most controls take
// the window's, and the others share a few sizes and weights.
class Fonts {
public:
    // Returns a copy, because a later emplace_back may move the fonts stored in the vector and
    // would leave a reference dangling.
    QFont of(const layout::Font &font)
    {
        for (const auto &[face, made] : made_)
            if (face == font)
                return made;
        return made_.emplace_back(font, ToQFont(font)).second;
    }

private:
    std::vector<std::pair<layout::Font, QFont>> made_;
};

// A control's colours in the current scheme: a label with a background of
// its own is a box, whose text is drawn as an entry's.
void SetColours(Look &look, const layout::Control &control)
{
    // An entry is a box with or without a background, a label only with one. A label that sets
    // none gets the caption colour for its text, yet still asks for Part::Box as its background
    // below.
    const bool box = control.kind == layout::Kind::Entry || (control.kind == layout::Kind::Label && control.background);
    look.text = SchemeColour(box ? Part::BoxText : Part::Caption, control.foreground);
    look.background = SchemeColour(control.kind == layout::Kind::Label || box ? Part::Box : Part::ButtonFace,
                                   control.background);
    look.borderColour = SchemeColour(Part::BoxEdge, kClassicBorder).value_or(QColor(Qt::black));
    look.transparent = control.transparent;
}

Look LookOf(const layout::Control &control, Fonts &fonts)
{
    Look look{.font = fonts.of(control.font),
              .border = control.border,
              .alignment = ToAlignment(control.alignment),
              .wordWrap = control.wordWrap};
    SetColours(look, control);
    return look;
}

} // namespace

QColor ToQColor(layout::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QFont ToQFont(const layout::Font &font)
{
    if (font.face == layout::kSansFace)
        return SansFont(font.points, font.bold);
    const layout::InstalledFace face = StandInFace(font.face);
    QFont qfont(Q(face.family));
    qfont.setPointSizeF(font.points);
    qfont.setBold(font.bold);
    // 100 is the natural width, so no stretch is set for it; a face listed with 95 is narrowed to
    // 95 percent.
    if (face.stretch != 100)
        qfont.setStretch(face.stretch);
    return qfont;
}

QWidget *BuiltControls::widget(std::string_view name) const
{
    for (const auto &[controlName, control] : byName_)
        if (controlName == name)
            return control;
    // qFatal does not return, so no value has to follow it. The std::string copy supplies the
    // terminating null that %s needs and a string view may lack.
    qFatal("the window has no control named %s", std::string(name).c_str());
}

void BuiltControls::wrongClass(std::string_view name)
{
    qFatal("the control %s is not of the class asked for", std::string(name).c_str());
}

BuiltControls BuildControls(QWidget *window, const layout::WindowLayout &layout)
{
    BuiltControls built;
    Fonts fonts;
    built.byName_.reserve(layout.controls.size());
    for (const layout::Control &control : layout.controls) {
        // The copy is null-terminated, as constData() must be for qFatal's %s below.
        const QByteArray name(control.name.data(), qsizetype(control.name.size()));
        // The parent is looked up among the widgets made so far, so the table must list a frame
        // before the options in it; otherwise widget() stops the program.
        QWidget *parent = control.parent.empty() ? window : built.widget(control.parent);
        const QRect place = ToRect(control.place);
        const QString caption = control.caption.empty() ? QString() : Q(control.caption);
        const QString toolTip = control.toolTip.empty() ? QString() : Q(control.toolTip);
        QWidget *made = nullptr;
        switch (control.kind) {
        case layout::Kind::Label:
            made = MakeLabel(parent, name.constData(), place, caption, LookOf(control, fonts));
            break;
        case layout::Kind::Entry:
            made = MakeEntry(parent, name.constData(), place, LookOf(control, fonts), toolTip);
            break;
        case layout::Kind::Button:
        case layout::Kind::PictureButton: {
            QPushButton *button = MakeButton(parent, name.constData(), place, caption, LookOf(control, fonts));
            // Without a name in the table, the button keeps Qt's default, which a picture button
            // with no caption could not fill usefully.
            if (!control.accessibleName.empty())
                button->setAccessibleName(Q(control.accessibleName));
            made = button;
            break;
        }
        case layout::Kind::Frame:
            made = MakeFrame(parent, name.constData(), place, caption, fonts.of(control.font),
                             SchemeColour(Part::Caption, control.foreground));
            if (!toolTip.isEmpty())
                made->setToolTip(toolTip);
            break;
        case layout::Kind::Option: {
            // An option with no parent in the table gets the window here, fails this cast and
            // stops the program.
            auto *frame = qobject_cast<QGroupBox *>(parent);
            if (!frame)
                qFatal("the option %s stands in no frame", name.constData());
            QRadioButton *option = MakeOption(frame, name.constData(), place, caption, fonts.of(control.font), toolTip);
            // Grows to the highest index met so far: index 2 coming first gives three slots, two
            // of them null until options 0 and 1 arrive. The index must not be negative, as it is
            // used as the position.
            built.options_.resize(std::max(built.options_.size(), size_t(control.index + 1)));
            built.options_[size_t(control.index)] = option;
            made = option;
            break;
        }
        case layout::Kind::Rectangle:
            made = MakeRectangle(parent, name.constData(), place, StrokeOf(control), control.lineWidth);
            break;
        case layout::Kind::Line:
            // Takes the two ends in layout units instead of a rectangle: left 120 and width 2400
            // run from 120 to 2520.
            made = MakeHorizontalLine(parent, name.constData(), control.place.left,
                                      control.place.left + control.place.width, control.place.top,
                                      StrokeOf(control), control.lineWidth);
            break;
        }
        // A child hidden explicitly stays hidden when the window is shown; the others appear with
        // it.
        if (!control.visible)
            made->setVisible(false);
        // Stores a view of the name, so the table's text must outlive the BuiltControls.
        built.byName_.emplace_back(control.name, made);
    }

    // A separate pass, since a label may stand before the entry it names.
    for (const layout::Control &control : layout.controls) {
        if (!control.labelFor.empty())
            built.get<QLabel>(control.name)->setBuddy(built.widget(control.labelFor));
    }
    std::vector<QLabel *> copyable;
    for (const layout::Control &control : layout.controls)
        if (control.copyable)
            copyable.push_back(built.get<QLabel>(control.name));
    MakeCopyable(copyable);

    const std::vector<const layout::Control *> stops = layout::TabOrder(layout);
    // Links neighbours in sequence, as Qt requires: stops A, B, C give A-B, then B-C. Starting at
    // 1 leaves a window with no stop or a single one alone.
    for (size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(built.widget(stops[i - 1]->name), built.widget(stops[i]->name));
    return built;
}

void RestyleControls(QWidget *window, const layout::WindowLayout &layout)
{
    Fonts fonts;
    for (const layout::Control &control : layout.controls) {
        // Searches at any depth, so options inside a frame are found too. It depends on the object
        // name being the table's name.
        auto *made = window->findChild<QWidget *>(Q(control.name));
        // A name not found is skipped here, where BuiltControls::widget would stop the program.
        if (!made)
            continue;
        switch (control.kind) {
        case layout::Kind::Label:
            if (auto *label = qobject_cast<QLabel *>(made))
                Recolour(label, LookOf(control, fonts));
            break;
        case layout::Kind::Entry:
            if (auto *entry = qobject_cast<QLineEdit *>(made))
                Recolour(entry, LookOf(control, fonts));
            break;
        case layout::Kind::Button:
        case layout::Kind::PictureButton:
            if (auto *button = qobject_cast<QPushButton *>(made))
                Recolour(button, LookOf(control, fonts));
            break;
        case layout::Kind::Frame:
            if (auto *frame = qobject_cast<QGroupBox *>(made))
                RecolourFrame(frame, SchemeColour(Part::Caption, control.foreground));
            break;
        case layout::Kind::Option:
            if (auto *option = qobject_cast<QRadioButton *>(made))
                RecolourOption(option);
            break;
        case layout::Kind::Rectangle:
        case layout::Kind::Line:
            if (auto *shape = dynamic_cast<Shape *>(made))
                shape->setColor(StrokeOf(control));
            break;
        }
    }
}

void ApplyUpdates(const BuiltControls &controls, std::span<const layout::ControlUpdate> updates)
{
    for (const layout::ControlUpdate &update : updates) {
        QWidget *control = controls.widget(update.name);
        if (update.visible)
            control->setVisible(*update.visible);
        // An unset caption leaves the text alone, while an empty one clears it. The
        // QAbstractButton test covers push buttons and options alike; a frame matches none of the
        // three casts and keeps its title.
        if (update.caption) {
            if (auto *label = qobject_cast<QLabel *>(control))
                label->setText(Q(*update.caption));
            else if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->setText(Q(*update.caption));
            else if (auto *entry = qobject_cast<QLineEdit *>(control))
                entry->setText(Q(*update.caption));
        }
    }
}

} // namespace quirsel::ui
