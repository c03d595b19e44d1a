// SPDX-License-Identifier: MIT
// The eyedropper on a wlroots compositor, a headless sway with an output at scale 1 and one
// at scale 2: each output's picture comes from the compositor in its own device pixels,
// exactly as it was drawn, without the portal, and a one-pixel line on each is taken
// exactly, by a click and by the keys, with no doubt on either.
#include "eyedropper/still_screen.h"
#include "main_window_fixture.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "still_screens.h"
#include "sway.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

constexpr int kRedLine = 301;
constexpr int kGreenLine = 901;
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);

// What an output shows, full-screen, drawn in its device pixels.
class Shown final : public QWidget
{
public:
    Shown(QScreen* screen, QImage picture)
        : picture_(std::move(picture))
    {
        setScreen(screen);
        setGeometry(screen->geometry());
        showFullScreen();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QImage drawn = picture_;
        drawn.setDevicePixelRatio(devicePixelRatioF());
        QPainter(this).drawImage(0, 0, drawn);
    }

private:
    QImage picture_;
};

QImage OutputPicture(const QString& output)
{
    return output == u"HEADLESS-1" ? WithLine({800, 600}, QColor(0x80, 0x80, 0x80), kRedLine, kRed)
                                   : WithLine({1600, 1200}, QColor(0x40, 0x40, 0x40), kGreenLine, kGreen);
}

}  // namespace

class TestWlrootsPick : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;
    std::vector<std::unique_ptr<Shown>> shown_;

    QAction* Pick() const { return window_.Window()->findChild<QAction*>(QStringLiteral("HämtaFärg")); }

private Q_SLOTS:
    void initTestCase()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        QCOMPARE(screens[0]->name(), QStringLiteral("HEADLESS-1"));
        QCOMPARE(screens[1]->devicePixelRatio(), 2.0);
        for (QScreen* screen : screens) {
            shown_.push_back(std::make_unique<Shown>(screen, OutputPicture(screen->name())));
            QVERIFY(QTest::qWaitForWindowExposed(shown_.back().get()));
        }
    }

    // What each output shows is drawn again at its output's scale, once the compositor has
    // told the window of it. (sway keeps one full-screen window a workspace: once a pick's
    // picture has taken that from it, it fills its output as the workspace's one window.)
    void init()
    {
        QVERIFY(window_.Open());
        window_.SetBars(10, 20, 30);
        QTest::qWait(500);
        for (const auto& shown : shown_)
            shown->repaint();
        QTest::qWait(100);
    }

    void cleanup()
    {
        if (QLabel* note = ShownNote())
            note->close();
        if (window_.Window())
            QVERIFY(window_.Close());
        QTRY_VERIFY(!ShownWindow(u"Stillbild"));
    }

    void takesEachLineExactly_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<int>("rightPresses");
        QTest::addColumn<QColor>("taken");
        QTest::newRow("scale 1, a click") << QStringLiteral("HEADLESS-1") << QPointF(kRedLine + 0.5, 300) << 0 << kRed;
        QTest::newRow("scale 1, an arrow") << QStringLiteral("HEADLESS-1") << QPointF(kRedLine - 0.5, 300) << 1 << kRed;
        QTest::newRow("scale 2, a click at half a logical pixel")
            << QStringLiteral("HEADLESS-2") << QPointF(kGreenLine / 2.0, 300) << 0 << kGreen;
        QTest::newRow("scale 2, an arrow")
            << QStringLiteral("HEADLESS-2") << QPointF((kGreenLine - 1) / 2.0, 300) << 1 << kGreen;
    }
    void takesEachLineExactly()
    {
        QFETCH(QString, output);
        QFETCH(QPointF, pointer);
        QFETCH(int, rightPresses);
        QFETCH(QColor, taken);
        Pick()->trigger();
        QTRY_VERIFY(StillScreenOn(QStringLiteral("HEADLESS-1")) && StillScreenOn(QStringLiteral("HEADLESS-2")));
        for (const QString& each : {QStringLiteral("HEADLESS-1"), QStringLiteral("HEADLESS-2")})
            QCOMPARE(static_cast<eyedropper::StillScreen*>(StillScreenOn(each))->Picture(), OutputPicture(each));
        QWidget* shown = StillScreenOn(output);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        Pointer(shown, QEvent::MouseMove, pointer);
        for (int press = 0; press < rightPresses; ++press)
            QTest::keyClick(shown->windowHandle(), Qt::Key_Right);
        QTRY_COMPARE(window_.SwatchColour(), taken);
        QCOMPARE(shown->findChild<QWidget*>(QStringLiteral("Förstoring"))->accessibleDescription(),
                 taken.name().mid(1).toUpper());
        QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(window_.Bars(), (QList<int>{taken.red(), taken.green(), taken.blue()}));
        QTRY_VERIFY(!ShownWindow(u"Stillbild"));
        QVERIFY(!ShownNote());
    }
};

int main(int argc, char** argv)
{
    SessionBus bus;  // with no portal on it: the compositor alone gives the pictures
    Sway sway;
    if (!bus.IsRunning() || !sway.Running()) {
        qCritical("no private session bus or sway: run scripts/install-deps test");
        return 1;
    }
    QApplication application(argc, argv);
    TestWlrootsPick test;
    return VerdictOfWaylandTest(QTest::qExec(&test, argc, argv));
}

#include "tst_wlroots_pick.moc"
