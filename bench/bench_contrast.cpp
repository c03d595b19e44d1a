// SPDX-License-Identifier: MIT
// The contrast window opened by Ctrl+K's command: the first time in a run, from the command
// to its first paint, and then again once it has been closed.
#include "about_window/about_window.h"
#include "main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

QWidget* ShownContrastWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"Kontrast" && window->isVisible())
            return window;
    return nullptr;
}

// From the command to the window's first paint, in milliseconds.
double Open(QAction* command)
{
    QElapsedTimer opening;
    opening.start();
    command->trigger();
    QWidget* window = ShownContrastWindow();
    if (!window || !QTest::qWaitForWindowExposed(window))
        return -1;
    return static_cast<double>(opening.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    frame::WindowReference<AboutWindow> aboutWindow;
    auto* form = new MainWindow(aboutWindow);
    form->Show();
    if (!QTest::qWaitForWindowExposed(form))
        return 1;
    QAction* command = form->findChild<QAction*>(QStringLiteral("Kontrast"));
    std::printf("contrast window, first opening: %.1f ms (target within 50)\n", Open(command));
    double total = 0;
    constexpr int kAgain = 20;
    for (int i = 0; i < kAgain; ++i) {
        ShownContrastWindow()->close();
        QApplication::processEvents();
        total += Open(command);
    }
    std::printf("contrast window, opened again: %.1f ms on average\n", total / kAgain);
    delete form;
}
