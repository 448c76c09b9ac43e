// SPDX-License-Identifier: MIT
#include "widgets/calculator_window.h"

#include "widgets/controls.h"
#include "widgets/warning_box.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace quirsel::ui {

namespace {
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 400;
} // namespace

CalculatorWindow::CalculatorWindow(const char *className, const QString &caption, NumberSymbols symbols,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      symbols_(std::move(symbols))
{
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(caption);
    setModal(true);
    setSizeGripEnabled(false);
}

void CalculatorWindow::setClientSizeTwips(int width, int height)
{
    setFixedSize(Px(width), Px(height));
    CentreOnScreen(this);
}

void CalculatorWindow::setOuterGeometryTwips(int left, int top, int width, int height)
{
    setFixedSize(Px(width - kFrameWidthTwips), Px(height - kFrameHeightTwips));
    move(Px(left), Px(top));
}

void CalculatorWindow::setOptionGroup(std::vector<QRadioButton *> options, std::function<void()> onSelect)
{
    options_ = std::move(options);
    if (!onSelect)
        return;
    for (QRadioButton *option : options_) {
        connect(option, &QRadioButton::toggled, this, [onSelect](bool checked) {
            if (checked)
                onSelect();
        });
    }
}

int CalculatorWindow::selectedIndex() const
{
    for (size_t i = 0; i < options_.size(); ++i)
        if (options_[i]->isChecked())
            return int(i);
    return -1;
}

QPushButton *CalculatorWindow::makeExitButton(const QRect &geometry, const QFont &font)
{
    Look look;
    look.font = font;
    QPushButton *button = MakeButton(this, "cmdesci", geometry, QStringLiteral("E S C I"), look);
    connect(button, &QPushButton::clicked, this, &QDialog::close);
    return button;
}

void CalculatorWindow::warnIfRaised(const std::optional<Warning> &warning, QWidget *focusTarget)
{
    if (!warning)
        return;
    ShowWarning(this, *warning);
    if (focusTarget)
        focusTarget->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (firstShowDone_ || options_.empty())
        return;
    firstShowDone_ = true;
    options_.front()->setFocus(Qt::OtherFocusReason);
    options_.front()->setChecked(true);
}

void CalculatorWindow::keyPressEvent(QKeyEvent *event)
{
    // These windows close only by cmdesci and the close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    if (ClickFocusedButtonOnEnter(this, event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace quirsel::ui
