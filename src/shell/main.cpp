// SPDX-License-Identifier: MIT
#include "shell/program.h"

// Passes the process arguments to RunProgram and returns its result as the exit code.
int main(int argc, char *argv[]) { return quirsel::ui::RunProgram(argc, argv); }
