// SPDX-License-Identifier: MIT
// Starts the program frame with a start-up that fails, as no handler of the program does,
// and dismisses the report so that the test sees how the process ends.
#include "frame/entry.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <stdexcept>

int main(int /*argc*/, char** argv)
{
    return frame::Run(argv[0], [] {
        QTimer::singleShot(0, [] {
            if (QWidget* report = QApplication::activeModalWidget())
                report->close();
        });
        throw std::runtime_error("prov");
    }, EXIT_FAILURE);
}
