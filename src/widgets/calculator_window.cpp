// SPDX-License-Identifier: MIT
#include "widgets/calculator_window.h"

#include "widgets/controls.h"
#include "widgets/locale_symbols.h"
#include "widgets/warning_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace quirsel::ui {

namespace {
// Builds a modal, fixed-size dialog from a layout table and gives calculator windows their shared
// behaviour: option buttons, views, warnings, focus and keys. Sizes arrive in twips and pass
// through Px; an outer size first loses the frame allowance below. The constructor builds the
// controls before anything looks one up by name, and later methods reach them through controls_.
// The first show sets the focus and may check an option, which runs the callbacks given to
// onOptionSelected by then.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 400;
} // namespace

CalculatorWindow::CalculatorWindow(const layout::WindowLayout &layout, NumberSymbols symbols, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      layout_(layout), symbols_(std::move(symbols))
{
    setObjectName(Q(layout.className));
    setWindowTitle(Q(layout.title));
    setModal(true);
    setSizeGripEnabled(false);
    setClientSizeTwips(layout.clientWidth, layout.clientHeight);

    controls_ = BuildControls(this, layout);
    connect(control<QPushButton>("cmdesci"), &QPushButton::clicked, this, &QDialog::close);
    // The first geometry listed is the opening one; it replaces the size and the centred position
    // set above.
    if (!layout.geometries.empty())
        setOuterGeometry(layout.geometries.front().name);
}

void CalculatorWindow::setOuterGeometryTwips(int left, int top, int width, int height)
{
    // setFixedSize sets the size without the frame, so an outer width of 5000 twips gives
    // Px(4880). move() places a window by its frame, so left and top are used as they are.
    setFixedSize(Px(width - kFrameWidthTwips), Px(height - kFrameHeightTwips));
    move(Px(left), Px(top));
}

void CalculatorWindow::setClientSizeTwips(int width, int height)
{
    setFixedSize(Px(width), Px(height));
    CentreOnScreen(this);
}

void CalculatorWindow::setOuterGeometry(std::string_view name)
{
    const layout::OuterGeometry *geometry = layout::FindGeometry(layout_, name);
    // A name missing from the table ends the program.
    if (!geometry)
        qFatal("%s has no geometry named %s", qPrintable(objectName()), std::string(name).c_str());
    const layout::Place &place = geometry->place;
    setOuterGeometryTwips(place.left, place.top, place.width, place.height);
}

void CalculatorWindow::onOptionSelected(std::function<void()> onSelect)
{
    for (QRadioButton *option : controls_.options()) {
        // toggled also fires for the option that goes off; the test keeps it to one call for each
        // change of selection. Checking an option from code fires it too.
        connect(option, &QRadioButton::toggled, this, [onSelect](bool checked) {
            if (checked)
                onSelect();
        });
    }
}

int CalculatorWindow::selectedIndex() const
{
    const std::vector<QRadioButton *> &options = controls_.options();
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return int(i);
    // No option is checked.
    return -1;
}

void CalculatorWindow::emptyOptionEntry()
{
    if (!layout_.optionEmpties.empty())
        control<QLineEdit>(layout_.optionEmpties)->setText(QString());
}

void CalculatorWindow::showView(const layout::View &view)
{
    // A view without a geometry leaves the window's size and place alone.
    if (!view.geometry.empty())
        setOuterGeometry(view.geometry);
    ApplyUpdates(controls_, view.updates);
}

void CalculatorWindow::warnIfRaised(const std::optional<Warning> &warning, std::string_view source)
{
    if (!warning)
        return;
    ShowWarning(this, *warning);
    // The source decides which control gets the focus after the warning; without a rule for it the
    // focus stays where it is.
    const std::string_view focus = layout::WarningFocusFor(layout_, source);
    if (!focus.empty())
        controls_.widget(focus)->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (firstShowDone_)
        return;
    const layout::FirstShow rule = layout::FirstShowOf(layout_);
    // Without a focus rule the flag stays unset and a check rule is not applied either.
    if (rule.focus.empty())
        return;
    // Later shows return early, keeping the selection and focus as they are.
    firstShowDone_ = true;
    controls_.widget(rule.focus)->setFocus(Qt::OtherFocusReason);
    if (!rule.check.empty())
        control<QRadioButton>(rule.check)->setChecked(true);
}

bool CalculatorWindow::event(QEvent *event)
{
    // The look changed (the system asked for more contrast, or no longer):
    // once the window has taken the new palette, its controls take theirs
    // from it.
    const bool done = QDialog::event(event);
    if (event->type() == QEvent::ApplicationPaletteChange)
        RestyleControls(this, layout_);
    return done;
}

void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    // These windows close only by cmdesci and the close box.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Escape, so the key is used up here.
        event->accept();
        return;
    }
    // Comes before QDialog's own handling, which would press the default button on Enter.
    if (ClickFocusedButtonOnEnter(this, event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace quirsel::ui
