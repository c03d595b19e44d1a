// SPDX-License-Identifier: MIT
#include "about_window/form4.h"
#include "command_line/command_line.h"
#include "frame/entry.h"
#include "main_window/form1.h"

int main(int argc, char** argv)
{
    // With any argument the whole run goes to RunCommandLine, and neither Form1 nor Form4 is made.
    if (argc > 1)
        return RunCommandLine(argc, argv);
    // Declared here so that it outlives every window: Form1 keeps a reference to it, and closing
    // Form4 leaves it in place for the next Show.
    frame::WindowReference<Form4> form4;
    return frame::Run(argv[0], [&form4] { (new Form1(form4))->Show(); });
}
