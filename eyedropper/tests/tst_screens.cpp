// SPDX-License-Identifier: MIT
// The eyedropper of the real program (kromalo --pick) on X servers of other kinds than the
// usual one: screens of 16, 24 and 30 bits, a second X screen, one screen laid out as two
// monitors; and the square it averages, at the screen's corner too.
#include "x_session.h"

#include <QTest>

namespace {

const QString kProgram = QStringLiteral(KROMALO_EXECUTABLE);
const QString kMagnifier = QStringLiteral("Förstoring");

QString Code(QColor colour)
{
    return colour.name(QColor::HexRgb).mid(1).toUpper() + u'\n';
}

}  // namespace

class TestScreens : public QObject
{
    Q_OBJECT

    // Starts a pick of the code, waits for its magnifier, runs the steps, clicks where the
    // pointer is and gives what it printed.
    static QString Pick(XSession& x, const std::function<void()>& steps = {}, const QStringList& environment = {})
    {
        auto kromalo = x.Start(kProgram, {QStringLiteral("--pick"), QStringLiteral("--format"), QStringLiteral("hex")},
                               environment);
        if (environment.isEmpty() && !x.WaitForWindow(*kromalo, kMagnifier))
            return QStringLiteral("no magnifier");
        if (!environment.isEmpty())
            QTest::qWait(3000);  // Xvfb keeps the pointer on the first screen: no magnifier shows
        if (steps)
            steps();
        x.Button(1, true);
        x.Button(1, false);
        if (!kromalo->waitForFinished(10000))
            return QStringLiteral("no end");
        const QByteArray printed = kromalo->readAllStandardOutput();
        return printed.isEmpty() ? QString::fromUtf8(kromalo->readAllStandardError()) : QString::fromUtf8(printed);
    }

private Q_SLOTS:
    // The pixel read by the screen's own channel masks, each channel scaled to 8 bits as the
    // server gives the colour: at 30 bits as typed, at 16 bits rounded to 5, 6 and 5 bits.
    void depths_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QColor>("colour");
        for (const int depth : {16, 24, 30})
            for (const QColor colour : {QColor(0x33, 0x66, 0xCC), QColor(0x12, 0x34, 0x56)})
                QTest::addRow("%d bits, %s", depth, qPrintable(colour.name())) << depth << colour;
    }
    void depths()
    {
        QFETCH(int, depth);
        QFETCH(QColor, colour);
        XSession x({800, 600}, depth);
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        const QColor shown = x.Fill(QRect(100, 100, 50, 50), colour);
        if (depth != 16)
            QCOMPARE(shown.rgb(), colour.rgb());
        x.Move({120, 120});
        QCOMPARE(Pick(x), Code(shown));
    }

    // DISPLAY=:N.1 is the second X screen: its pixels, not the first's at the same place.
    void secondXScreen()
    {
        XSession x({800, 600}, 24, 2);
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        x.Fill(QRect(100, 100, 50, 50), Qt::red, 0);
        x.Fill(QRect(100, 100, 50, 50), QColor(0x00, 0xC0, 0x40), 1);
        x.Move({120, 120}, 1);
        QCOMPARE(Pick(x, {}, {QStringLiteral("DISPLAY=%1.1").arg(x.Name())}), QStringLiteral("00C040\n"));
    }

    // + and − (or the wheel) choose the square; the mean of its channels, rounded, is taken;
    // at the screen's corner only what lies on the screen counts.
    void averagedSquare_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("taken");
        const QPoint board(300, 300);  // the centre of a 3x3 board: white where x + y is even
        QTest::newRow("one pixel, the default") << board << QStringList() << QStringLiteral("FFFFFF\n");
        QTest::newRow("3x3 by keypad +, 5 white and 4 black")
            << board << QStringList{QStringLiteral("KP_Add")} << QStringLiteral("8E8E8E\n");
        QTest::newRow("3x3 by Shift and =, which is +")
            << board << QStringList{QStringLiteral("Shift_L+equal")} << QStringLiteral("8E8E8E\n");
        QTest::newRow("3x3 by the wheel") << board << QStringList{QStringLiteral("wheel-up")} << QStringLiteral("8E8E8E\n");
        QTest::newRow("5x5 and back to 3x3 by −")
            << board << QStringList{QStringLiteral("KP_Add"), QStringLiteral("KP_Add"), QStringLiteral("minus")}
            << QStringLiteral("8E8E8E\n");
        QTest::newRow("9x9 in one colour gives it") << QPoint(500, 300) << QStringList(4, QStringLiteral("KP_Add"))
                                                    << QStringLiteral("3366CC\n");
        QTest::newRow("9x9 at the corner: the 5x5 on the screen")
            << QPoint(0, 0) << QStringList(4, QStringLiteral("KP_Add")) << QStringLiteral("FF8000\n");
        QTest::newRow("no larger than 9x9, no smaller than 1")
            << QPoint(0, 0) << QStringList(6, QStringLiteral("KP_Add")) + QStringList(8, QStringLiteral("minus"))
            << QStringLiteral("FF8000\n");
    }
    void averagedSquare()
    {
        QFETCH(QPoint, at);
        QFETCH(QStringList, keys);
        QFETCH(QString, taken);
        XSession x({800, 600});
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        x.Fill(QRect(0, 0, 800, 600), Qt::blue);
        for (int y = 0; y < 3; ++y)
            for (int dx = 0; dx < 3; ++dx)
                x.Fill(QRect(299 + dx, 299 + y, 1, 1), (dx + y) % 2 ? Qt::black : Qt::white);
        x.Fill(QRect(460, 260, 80, 80), QColor(0x33, 0x66, 0xCC));
        x.Fill(QRect(0, 0, 5, 5), QColor(0xFF, 0x80, 0x00));
        x.Move(at);
        QCOMPARE(Pick(x,
                      [&] {
                          for (const QString& key : keys) {
                              if (key == u"wheel-up") {
                                  x.Button(4, true);
                                  x.Button(4, false);
                              } else if (key.contains(u'+')) {
                                  x.Chord(key.section(u'+', 0, 0).toLatin1(), key.section(u'+', 1).toLatin1());
                              } else {
                                  x.Key(key.toLatin1());
                              }
                          }
                      }),
                 taken);
    }

    // Shift and an arrow move the pointer ten device pixels.
    void tenPixelSteps_data()
    {
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("taken");
        QTest::newRow("Shift+Right: over the edge") << QStringLiteral("Right") << QStringLiteral("0000FF\n");
        QTest::newRow("Shift+Left: back over it") << QStringLiteral("Left") << QStringLiteral("FF0000\n");
    }
    void tenPixelSteps()
    {
        QFETCH(QString, arrow);
        QFETCH(QString, taken);
        XSession x({800, 600});
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        x.Fill(QRect(0, 0, 300, 600), Qt::red);
        x.Fill(QRect(300, 0, 500, 600), Qt::blue);
        const QPoint from = arrow == u"Right" ? QPoint(291, 100) : QPoint(309, 100);
        x.Move(from);
        QCOMPARE(Pick(x,
                      [&] {
                          x.Chord("Shift_L", arrow.toLatin1());
                          QTRY_VERIFY(x.Pointer() != from);  // the program moves it
                          QCOMPARE(qAbs(x.Pointer().x() - from.x()), 10);
                      }),
                 taken);
    }

    // One X screen shown as two monitors of different sizes: near the smaller one's corner
    // the magnifier is turned and kept whole on that monitor, never in the part of the
    // screen that no monitor shows.
    void magnifierStaysOnItsMonitor_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("monitor");
        const QRect left(0, 0, 1000, 900);
        const QRect right(1000, 0, 600, 600);
        QTest::newRow("the small one's lower right corner") << QPoint(1590, 590) << right;
        QTest::newRow("the small one's left edge, low") << QPoint(1005, 560) << right;
        QTest::newRow("the large one's right edge") << QPoint(995, 450) << left;
        QTest::newRow("the large one's lower left corner") << QPoint(3, 897) << left;
    }
    void magnifierStaysOnItsMonitor()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, monitor);
        XSession x({1600, 900});
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        x.SplitIntoMonitors({QRect(0, 0, 1000, 900), QRect(1000, 0, 600, 600)});
        x.Move(pointer);
        auto kromalo = x.Start(kProgram, {QStringLiteral("--pick")});
        const unsigned long magnifier = x.WaitForWindow(*kromalo, kMagnifier);
        QVERIFY2(magnifier, "no magnifier");
        const QRect placed = x.Geometry(magnifier);
        QVERIFY2(monitor.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(placed.x())
                                                          .arg(placed.y())
                                                          .arg(placed.width())
                                                          .arg(placed.height())));
        QVERIFY(!placed.contains(pointer));
        x.Key("Escape");
        QVERIFY(kromalo->waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(TestScreens)

#include "tst_screens.moc"
