// SPDX-License-Identifier: MIT
// The system's contrast setting, read behind one seam: on Linux the
// freedesktop settings portal (org.freedesktop.appearance, contrast: 1 asks
// for higher contrast), asked without waiting, its later changes followed;
// on Windows the contrast theme's flag and its colours, read again at every
// theme change. A Qt that reads the setting itself (6.10 on:
// QStyleHints::accessibility()->contrastPreference()) would be asked here.
#pragma once

#include <QColor>
#include <QObject>
#include <QWidget>
#include <QPalette>

#include <memory>
#include <optional>

namespace quirsel::ui {

struct ContrastSetting {
    bool high = false; // the system asks for more contrast
    // A contrast theme's own colours for every role (Windows); none: the
    // program's high-contrast look.
    std::optional<QPalette> systemColours;

    bool operator==(const ContrastSetting &) const = default;
};

// What a Windows contrast theme consists of: whether it is on
// (SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON) and the system colours a person
// picks for it (GetSysColor).
struct WindowsContrastTheme {
    bool on = false;
    QColor window;        // COLOR_WINDOW: the background
    QColor windowText;    // COLOR_WINDOWTEXT: text
    QColor buttonFace;    // COLOR_BTNFACE
    QColor buttonText;    // COLOR_BTNTEXT
    QColor highlight;     // COLOR_HIGHLIGHT: selected text's background
    QColor highlightText; // COLOR_HIGHLIGHTTEXT
    QColor grayText;      // COLOR_GRAYTEXT: inactive text
    QColor hotLight;      // COLOR_HOTLIGHT: hyperlinks
};

// The setting a Windows contrast theme gives: with it on, its colours for
// every role of every group (entries as window text on window, disabled
// text grey text); off, no preference.
ContrastSetting FromWindows(const WindowsContrastTheme &theme);

// The system's setting as it is now and as it changes. Until the system
// answers it is no preference, and nothing waits for the answer.
class SystemContrast : public QObject {
    Q_OBJECT
public:
    explicit SystemContrast(QObject *parent = nullptr);
    ~SystemContrast() override;

    // Asks the system, once. On Linux the answer comes later, through
    // changed(); on Windows the setting is read at once.
    void start();
    // Asks once `window` has drawn its first frame, so that the start pays
    // nothing for the question; on Windows, where reading the setting costs
    // a few system calls, at once, so that the first frame has the look.
    void startAfterFirstFrame(QWidget &window);

    const ContrastSetting &current() const { return current_; }

    // What the platform's reader found: changed() when it differs.
    void take(const ContrastSetting &setting);

signals:
    void changed(const quirsel::ui::ContrastSetting &setting);

private:
    ContrastSetting current_;
    bool started_ = false;
    std::unique_ptr<QObject> reader_; // the platform's, made by start()
};

} // namespace quirsel::ui
