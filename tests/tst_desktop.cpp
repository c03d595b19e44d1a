// SPDX-License-Identifier: MIT
// The real program on a real X server: where its windows open, the close box, the end of
// the process, two copies side by side, and a command line that changes nothing.
#include "main_window_place.h"
#include "x_session.h"

#include <QProcessEnvironment>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(KROMALO_EXECUTABLE);
const QString kTitle = QStringLiteral("Kromalo by Tessmar, Ulvby");
const QString kAboutTitle = QStringLiteral("Om..");

// The client area lies below the menu bar, whose height belongs to the style.
constexpr QRect kAboutClientArea(309, 376, 452, 156);

// The process ends by itself, well; what it said on the way is shown if not.
#define QVERIFY_ENDS(process)                                                                                          \
    QVERIFY2((process).waitForFinished(10000) && (process).exitStatus() == QProcess::NormalExit                        \
                 && (process).exitCode() == 0,                                                                         \
             (process).readAllStandardError().constData())

}  // namespace

class TestDesktop : public QObject
{
    Q_OBJECT

    XSession x_;

private Q_SLOTS:
    void initTestCase() { QVERIFY2(x_.IsRunning(), "Xvfb did not start"); }

    void mainWindowOpensAtItsPlace()
    {
        auto kromalo = x_.Start(kProgram);
        const auto window = x_.WaitForWindow(*kromalo, kTitle);
        QVERIFY(window);
        const QRect outer = x_.Geometry(window);
        QCOMPARE(outer.left(), kMainWindowClientArea.left());
        QCOMPARE(outer.width(), kMainWindowClientArea.width());
        QCOMPARE(outer.bottom(), kMainWindowClientArea.bottom());
        QVERIFY(outer.top() < kMainWindowClientArea.top());

        x_.Close(window);
        QVERIFY_ENDS(*kromalo);
    }

    // Quitting leaves an open about window, and the program ends with its last window.
    void endsWithItsLastWindow()
    {
        auto kromalo = x_.Start(kProgram);
        const auto main = x_.WaitForWindow(*kromalo, kTitle);
        QVERIFY(main);
        const QPoint om = kMainWindowClientArea.topLeft() + QPoint(36, 128);
        x_.Click(om);
        const auto about = x_.WaitForWindow(*kromalo, kAboutTitle);
        QVERIFY(about);
        QCOMPARE(x_.Geometry(about), kAboutClientArea);

        x_.Close(main);
        QVERIFY(!kromalo->waitForFinished(1000));
        x_.Close(about);
        QVERIFY_ENDS(*kromalo);
    }

    // A place that would put part of a window off a small screen moves it the least
    // distance onto it; on a large one nothing moves. Device pixels.
    void windowsOpenOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("mainLeft");
        QTest::addColumn<QRect>("about");
        QTest::newRow("1280x800 at 2") << QSize(1280, 800) << 2 << 140 << QRect(376, 488, 904, 312);
        QTest::newRow("1024x768 at 2, wider than the window")
            << QSize(1024, 768) << 2 << 0 << QRect(120, 456, 904, 312);
        QTest::newRow("800x600") << QSize(800, 600) << 1 << 230 << kAboutClientArea;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1 << kMainWindowClientArea.left() << kAboutClientArea;
    }

    void windowsOpenOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(int, scale);
        QFETCH(int, mainLeft);
        QFETCH(QRect, about);
        XSession x(screen);
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        auto kromalo = x.Start(kProgram, {}, {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale)});
        const auto main = x.WaitForWindow(*kromalo, kTitle);
        QVERIFY(main);
        const QRect outer = x.Geometry(main);
        QCOMPARE(outer.left(), mainLeft);
        QCOMPARE(outer.width(), kMainWindowClientArea.width() * scale);
        QCOMPARE(outer.bottom(), (kMainWindowClientArea.bottom() + 1) * scale - 1);

        const QPoint clientTopLeft(outer.left(), outer.bottom() + 1 - kMainWindowClientArea.height() * scale);
        x.Click(clientTopLeft + QPoint(36, 128) * scale);  // Om
        const auto aboutWindow = x.WaitForWindow(*kromalo, kAboutTitle);
        QVERIFY(aboutWindow);
        QCOMPARE(x.Geometry(aboutWindow), about);

        x.Close(aboutWindow);
        x.Close(main);
        QVERIFY_ENDS(*kromalo);
    }

    void twoCopiesRunApart()
    {
        auto first = x_.Start(kProgram);
        auto second = x_.Start(kProgram);
        const auto firstWindow = x_.WaitForWindow(*first, kTitle);
        const auto secondWindow = x_.WaitForWindow(*second, kTitle);
        QVERIFY(firstWindow && secondWindow && firstWindow != secondWindow);

        x_.Close(firstWindow);
        QVERIFY_ENDS(*first);
        QCOMPARE(second->state(), QProcess::Running);
        x_.Close(secondWindow);
        QVERIFY_ENDS(*second);
    }

    // The command line is the program's own: the toolkit's options, such as -style, are
    // refused with a short note, and no window opens.
    void toolkitOptionsOpenNoWindow()
    {
        auto kromalo
            = x_.Start(kProgram, {QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("windows")});
        QVERIFY(kromalo->waitForFinished(10000));
        QCOMPARE(kromalo->exitCode(), 2);
        QVERIFY(QString::fromUtf8(kromalo->readAllStandardError()).startsWith(QStringLiteral("kromalo: okänd flagga")));
        QVERIFY(!x_.WaitForWindow(*kromalo, kTitle, 0));
    }

    void saysHowToRunWithoutADisplay()
    {
        QProcess kromalo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        kromalo.setProcessEnvironment(environment);
        kromalo.start(kProgram, {});
        QVERIFY(kromalo.waitForFinished(5000));
        QCOMPARE(kromalo.exitCode(), 1);
        const QString said = QString::fromUtf8(kromalo.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("xvfb-run ") + kProgram), qPrintable(said));
    }

    void namesADisplayThatCannotBeOpened()
    {
        QProcess kromalo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4321"));
        kromalo.setProcessEnvironment(environment);
        kromalo.start(kProgram, {});
        QVERIFY(kromalo.waitForFinished(5000));
        const QString said = QString::fromUtf8(kromalo.readAllStandardError());
        QCOMPARE(kromalo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kromalo.exitCode(), 1);
        QVERIFY2(said.contains(QStringLiteral("kromalo: skärmen kan inte öppnas (DISPLAY=:4321).")), qPrintable(said));
    }
};

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
