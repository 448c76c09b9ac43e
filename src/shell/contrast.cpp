// SPDX-License-Identifier: MIT
#include "shell/contrast.h"

#include <QMetaEnum>

namespace quirsel::ui {

ContrastSetting FromWindows(const WindowsContrastTheme &theme)
{
    // With the theme off its colours may never have been filled in, so none is read. The empty
    // result equals the setting SystemContrast starts with, so a first read of it emits nothing.
    if (!theme.on)
        return {};
    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole role, const QColor &colour) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, colour);
    };
    all(QPalette::Window, theme.window);
    all(QPalette::WindowText, theme.windowText);
    all(QPalette::Base, theme.window);
    all(QPalette::AlternateBase, theme.window);
    all(QPalette::Text, theme.windowText);
    all(QPalette::ToolTipBase, theme.window);
    all(QPalette::ToolTipText, theme.windowText);
    all(QPalette::PlaceholderText, theme.grayText);
    all(QPalette::BrightText, theme.windowText);
    all(QPalette::Button, theme.buttonFace);
    all(QPalette::ButtonText, theme.buttonText);
    // The bevels in the button's own two colours, so that every edge shows.
    all(QPalette::Light, theme.buttonFace);
    all(QPalette::Midlight, theme.buttonFace);
    all(QPalette::Mid, theme.buttonText);
    all(QPalette::Dark, theme.buttonText);
    all(QPalette::Shadow, theme.buttonText);
    all(QPalette::Highlight, theme.highlight);
    all(QPalette::HighlightedText, theme.highlightText);
    all(QPalette::Link, theme.hotLight);
    all(QPalette::LinkVisited, theme.hotLight);
    // The accent of a later Qt, as in the classic look: the selection's.
    const int accent = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue("Accent");
    // keyToValue gives -1 for a name the running Qt lacks, which must not be cast to a role.
    if (accent >= 0)
        all(QPalette::ColorRole(accent), theme.highlight);
    // This has to follow the calls above, which gave the disabled group the same text colours as
    // the others; run earlier, the grey would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, theme.grayText);
    return {.high = true, .systemColours = palette};
}

SystemContrast::SystemContrast(QObject *parent) : QObject(parent) {}

SystemContrast::~SystemContrast() = default;

void SystemContrast::take(const ContrastSetting &setting)
{
    // Compares the flag and the palette: portal values 0 and 2 both become no preference, so going
    // from one to the other restyles nothing.
    if (setting == current_)
        return;
    // Stored before the signal, so that a directly connected slot calling current() sees the new
    // setting.
    current_ = setting;
    emit changed(current_);
}

} // namespace quirsel::ui
