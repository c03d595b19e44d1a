// SPDX-License-Identifier: MIT
// Prints how long a pick on a wlroots compositor takes, a headless sway with an output of
// 800x600 at scale 1 beside one of 1600x1200 device pixels at scale 2, each output's picture
// taken through the compositor's screencopy protocol: from Ctrl+P to the still pictures on
// both outputs, and the magnifier brought up to date by a pointer move on each; and the
// program's resident size before the picks and after them.
#include "main_window_fixture.h"
#include "resident_size.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "still_screens.h"
#include "sway.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPicks = 20;

bool BothShown()
{
    for (const QString& output : {QStringLiteral("HEADLESS-1"), QStringLiteral("HEADLESS-2")}) {
        const QWidget* still = StillScreenOn(output);
        if (!still || !still->windowHandle()->isExposed())
            return false;
    }
    return true;
}

// A pointer move on the output handled, the magnifier's pixels and code worked out.
double LensMs(const QString& output, QPointF at)
{
    QElapsedTimer timer;
    timer.start();
    Pointer(StillScreenOn(output), QEvent::MouseMove, at);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    SessionBus bus;
    Sway sway;
    if (!bus.IsRunning() || !sway.Running()) {
        std::fputs("bench_wlroots_pick: no session bus or headless sway\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    MainWindowFixture window;
    if (!window.Open())
        return 1;
    auto* pick = window.Window()->findChild<QAction*>(QStringLiteral("HämtaFärg"));
    QTest::qWait(500);
    const long before = ResidentKiB();

    std::vector<double> shown;
    std::vector<double> firstLens;
    std::vector<double> secondLens;
    for (int round = 0; round < kPicks; ++round) {
        QElapsedTimer timer;
        timer.start();
        pick->trigger();  // as Ctrl+P does
        while (!BothShown() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!BothShown()) {
            std::fputs("bench_wlroots_pick: no still pictures came\n", stderr);
            return 1;
        }
        shown.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        firstLens.push_back(LensMs(QStringLiteral("HEADLESS-1"), {400.5 + round, 300.5}));
        secondLens.push_back(LensMs(QStringLiteral("HEADLESS-2"), {400.5 + round, 300.5}));
        QTest::keyClick(StillScreenOn(QStringLiteral("HEADLESS-2"))->windowHandle(), Qt::Key_Escape);
        if (!QTest::qWaitFor([] { return !ShownWindow(u"Stillbild"); })) {
            std::fputs("bench_wlroots_pick: Esc did not end the pick\n", stderr);
            return 1;
        }
        QTest::qWait(100);
    }
    QTest::qWait(500);
    const long after = ResidentKiB();
    std::printf("\neyedropper on a wlroots compositor (headless sway: 800x600 at scale 1 beside 1600x1200 at scale "
                "2), each output's picture by screencopy, %d picks:\n"
                "  Ctrl+P to the still pictures on both outputs: median %.1f ms, worst %.1f ms (target 50 ms)\n"
                "  a pointer move handled, the magnifier's pixels and code worked out (its paint follows): median "
                "%.2f ms at scale 1, %.2f ms at scale 2 (target 10 ms)\n"
                "  resident size before the picks %ld KiB, after them %ld KiB: %+ld KiB (target within 2048)\n",
                kPicks, Median(shown), *std::max_element(shown.begin(), shown.end()), Median(firstLens),
                Median(secondLens), before, after, after - before);
    return VerdictOfWaylandTest(0);
}
