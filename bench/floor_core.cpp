// SPDX-License-Identifier: MIT
// The floor for the command line's start: a program linked to Qt Core that prints a line.
#include <QtGlobal>

#include <cstdio>

int main()
{
    std::printf("Qt %s\n", qVersion());
}
