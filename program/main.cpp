// SPDX-License-Identifier: MIT
#include "command_line/command_line.h"
#include "exit_status.h"
#include "window_module.h"

// Any argument at all goes to the command line, so only a bare run loads the window module.
int main(int argc, char** argv)
{
    if (argc > 1)
        return RunCommandLine(argc, argv);
    auto* runWindow = window_module::Get<window_module::RunWindow>(window_module::kRunWindow);
    // A null function ends the run with kNoWindow, after Function has already said why on standard
    // error.
    return runWindow ? runWindow(argv[0]) : exit_status::kNoWindow;
}
