// SPDX-License-Identifier: MIT
// The contrast setting on Windows: the contrast theme's flag and the system
// colours it sets, read at start and again whenever Qt passes on a change
// of the system's settings as a theme change.
#include "shell/contrast.h"

#include <QCoreApplication>
#include <QEvent>

#include <windows.h>

namespace quirsel::ui {

namespace {

QColor SystemColour(int index)
{
    const COLORREF colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

WindowsContrastTheme ReadTheme()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    WindowsContrastTheme theme;
    theme.on = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0)
        && (contrast.dwFlags & HCF_HIGHCONTRASTON);
    if (!theme.on)
        return theme;
    theme.window = SystemColour(COLOR_WINDOW);
    theme.windowText = SystemColour(COLOR_WINDOWTEXT);
    theme.buttonFace = SystemColour(COLOR_BTNFACE);
    theme.buttonText = SystemColour(COLOR_BTNTEXT);
    theme.highlight = SystemColour(COLOR_HIGHLIGHT);
    theme.highlightText = SystemColour(COLOR_HIGHLIGHTTEXT);
    theme.grayText = SystemColour(COLOR_GRAYTEXT);
    theme.hotLight = SystemColour(COLOR_HOTLIGHT);
    return theme;
}

} // namespace

// Reads the theme again at each theme change, which Qt sends to every
// window: the first read finds a change, the others the same setting.
class ThemeReader : public QObject {
public:
    explicit ThemeReader(SystemContrast &owner) : owner_(owner)
    {
        QCoreApplication::instance()->installEventFilter(this);
        read();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ThemeChange)
            read();
        return QObject::eventFilter(watched, event);
    }

private:
    void read() { owner_.take(FromWindows(ReadTheme())); }

    SystemContrast &owner_;
};

void SystemContrast::start()
{
    // A few system calls: read at once, so that the first frame has the look.
    if (started_ || !QCoreApplication::instance())
        return;
    started_ = true;
    reader_ = std::make_unique<ThemeReader>(*this);
}

void SystemContrast::startAfterFirstFrame(QWidget &) { start(); }

} // namespace quirsel::ui
