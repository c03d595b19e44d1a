// SPDX-License-Identifier: MIT
// Prints how long a pick takes on X11 from the release of the button to the fields showing
// the colour taken, over 25 picks on a private Xvfb whose root window shows a colour.
#include "about_window/about_window.h"
#include "main_window/main_window.h"
#include "shown_windows.h"
#include "x_session.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    XSession x({1600, 1200});
    if (!x.IsRunning()) {
        std::fputs("bench_pick: Xvfb did not start\n", stderr);
        return 1;
    }
    x.UseForThisProcess();
    QApplication application(argc, argv);
    frame::WindowReference<AboutWindow> aboutWindow;
    MainWindow form(aboutWindow);
    form.Show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return 1;
    const auto* code = form.findChild<QLineEdit*>(QStringLiteral("codeField"));

    std::vector<double> milliseconds;
    for (int pick = 0; pick < 25; ++pick) {
        // Red steps by 10 on each pick, from 0 to 240, so each pick expects a different code from
        // the one before.
        const QColor colour(pick * 10, 0x34, 0x56);
        x.Fill(QRect(0, 1000, 200, 100), colour);
        x.Move(form.centralWidget()->mapToGlobal(QPoint(560, 160)));
        x.Chord("Control_L", "p");
        if (!QTest::qWaitFor([] { return ShownMagnifier() != nullptr; })) {
            std::fputs("bench_pick: picking did not start\n", stderr);
            return 1;
        }
        // The point (100, 1050) lies inside the 200 by 100 rectangle filled at (0, 1000), so the
        // pointer rests on the pick's colour.
        x.Move({100, 1050});
        // These pauses let the move and the press arrive before the timed release.
        QTest::qWait(50);
        x.Button(1, true);
        QTest::qWait(20);
        // colour.name() is lowercase with a leading hash; for example, pick 3 gives #1e3456, and
        // the field is expected to show 1E3456.
        const QString wanted = colour.name().mid(1).toUpper();
        QElapsedTimer taking;
        taking.start();
        x.Button(1, false);
        // Handles events for at most 1 ms at a time until the field matches. After 5 seconds the
        // loop gives up, and about 5000 ms is recorded for that pick.
        while (code->text() != wanted && taking.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        milliseconds.push_back(static_cast<double>(taking.nsecsElapsed()) / 1e6);
        QTest::qWait(20);
    }
    // Sorted so the median is element 12 of the 25 and the worst is the last.
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("\neyedropper on X11, release of the button to the fields updated, over %zu picks:\n"
                "  median %.2f ms, worst %.2f ms\n",
                milliseconds.size(), milliseconds[milliseconds.size() / 2], milliseconds.back());
    return 0;
}
