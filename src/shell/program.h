// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace quirsel::ui {

// The whole run of the program: the application with the classic look, the
// main menu shown, the event loop until the menu closes. `beforeShow` sees
// the menu once it is built and before it first appears; the start-up
// benchmark hooks in there, so that it measures this very code.
int RunProgram(int &argc, char **argv, const std::function<void(QWidget &menu)> &beforeShow = {});

} // namespace quirsel::ui
