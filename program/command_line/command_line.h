// SPDX-License-Identifier: MIT
#pragma once

/// Kromalo from a script or an editor: with any argument the program runs as a command and
/// ends, opening no window ("kromalo --help" tells the rest). Gives the exit status: 0 when
/// it did what was asked, 1 for a pick that was cancelled, 2 for anything it could not do.
int RunCommandLine(int argc, char** argv);
