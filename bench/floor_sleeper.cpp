// SPDX-License-Identifier: MIT
// The floor for the figures at rest: a process that does nothing but wake just after each
// second turns, as the clock must. On a virtual machine its CPU time is not zero, and that
// is the part of the program's figure that no program can go below.
#include <chrono>
#include <thread>

int main()
{
    using namespace std::chrono;
    for (;;) {
        const auto now = system_clock::now();
        std::this_thread::sleep_until(ceil<seconds>(now) + milliseconds(1));
    }
}
