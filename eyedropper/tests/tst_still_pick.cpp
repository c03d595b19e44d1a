// SPDX-License-Identifier: MIT
// The eyedropper in a Wayland session with two outputs, X1 at scale 1 and X2 at scale 2,
// over the still picture that a desktop portal of the tests' own gives: one composite at
// the larger scale, X1 enlarged in it as the wlroots portal enlarges it. A one-pixel line on
// each output is taken exactly, by a click and by the keys, the magnifier saying where the
// enlargement leaves it in doubt; where the portal gives no picture, its own picker takes
// the colour.
#include "fake_portal_process.h"
#include "main_window_fixture.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "smooth_enlargement.h"
#include "still_screens.h"
#include "weston.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace {

const QString kNoPicture
    = QStringLiteral("Skrivbordet gav ingen skärmbild; färgen hämtas med skrivbordets egen väljare.");

// What each output shows, in its device pixels: a red line at x = 301 on grey, and a green
// line at x = 901 on dark grey, each one device pixel wide.
constexpr int kRedLine = 301;
constexpr int kGreenLine = 901;
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);

QImage FirstOutput()
{
    return WithLine({800, 600}, QColor(0x80, 0x80, 0x80), kRedLine, kRed);
}

QImage SecondOutput()
{
    return WithLine({1600, 1200}, QColor(0x40, 0x40, 0x40), kGreenLine, kGreen);
}

// The portal's picture: the logical layout, 1600x600, at the larger scale.
QImage Composite()
{
    QImage composite(3200, 1200, QImage::Format_RGB32);
    QPainter painter(&composite);
    painter.drawImage(0, 0, EnlargedSmoothly(FirstOutput()));
    painter.drawImage(1600, 0, SecondOutput());
    return composite;
}

// Holds back what the compositor says of the pointer to the still pictures, as a compositor
// does that tells a new window of the pointer only once it moves.
class PointerUnheard : public QObject
{
public:
    PointerUnheard() { QCoreApplication::instance()->installEventFilter(this); }
    ~PointerUnheard() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto* window = qobject_cast<QWindow*>(watched);
        return window && window->objectName().startsWith(u"Stillbild")
            && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove);
    }
};

}  // namespace

class TestStillPick : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;
    QTemporaryDir pictures_;
    FakePortal portal_;
    QString composite_;
    QString firstOutput_;
    QString secondOutput_;

    QAction* Pick() const { return window_.Window()->findChild<QAction*>(QStringLiteral("HämtaFärg")); }

    void StartPortal(const QStringList& answers) { QVERIFY(portal_.Start(answers)); }

    QString Picture(const QString& name, const QImage& picture) const
    {
        const QString path = pictures_.filePath(name);
        return picture.save(path) ? path : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens()[1]->devicePixelRatio(), 2.0);
        composite_ = Picture(QStringLiteral("composite.png"), Composite());
        firstOutput_ = Picture(QStringLiteral("x1.png"), FirstOutput());
        secondOutput_ = Picture(QStringLiteral("x2.png"), SecondOutput());
        QVERIFY(!composite_.isEmpty() && !firstOutput_.isEmpty() && !secondOutput_.isEmpty());
    }

    void init()
    {
        QVERIFY(window_.Open());
        window_.SetBars(10, 20, 30);
    }

    void cleanup()
    {
        QVERIFY(portal_.Stop());
        if (QLabel* note = ShownNote())
            note->close();
        if (window_.Window())
            QVERIFY(window_.Close());
        QTRY_VERIFY(!ShownWindow(u"Stillbild"));
    }

    // The first pick that the portal gives no picture for says why, and the next does not.
    void noPictureIsSaidOnce()
    {
        StartPortal({QStringLiteral("success"), QStringLiteral("refused")});
        Pick()->trigger();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
        QVERIFY(ShownNote());
        QCOMPARE(ShownNote()->text(), kNoPicture);
        ShownNote()->close();
        Pick()->trigger();
        QTRY_COMPARE(portal_.Said().count(QStringLiteral("asked")), 2);
        QTest::qWait(300);
        QVERIFY(!ShownNote());
    }

    // A desktop that asks once whether programs may take pictures of the screen: until the
    // yes is kept, a note says beforehand what it will ask and what each answer gives.
    void saysWhatTheDesktopWillAsk_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("not asked yet") << false;
        QTest::newRow("allowed before") << true;
    }
    void saysWhatTheDesktopWillAsk()
    {
        QFETCH(bool, allowed);
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        QStringList answers{QStringLiteral("success"), composite_};
        if (allowed)
            answers << QStringLiteral("pictures-allowed");
        StartPortal(answers);
        Pick()->trigger();
        QTRY_VERIFY(StillScreenOn(QStringLiteral("X1")));
        qunsetenv("XDG_CURRENT_DESKTOP");
        QCOMPARE(bool(ShownNote()), !allowed);
        if (!allowed)
            QVERIFY(
                ShownNote()->text().startsWith(QStringLiteral("Skrivbordet frågar nu om program får ta skärmbilder:")));
        QTest::keyClick(StillScreenOn(QStringLiteral("X1"))->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!ShownWindow(u"Stillbild"));
    }

    // KWin gives each output's own picture, with nothing lost; where it refuses, the portal's
    // picture of the whole desktop is taken.
    void kwinGivesEachOutputsPicture_data()
    {
        QTest::addColumn<bool>("given");
        QTest::newRow("given") << true;
        QTest::newRow("refused") << false;
    }
    void kwinGivesEachOutputsPicture()
    {
        QFETCH(bool, given);
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        QStringList answers{QStringLiteral("success"), composite_};
        if (given)
            answers << QStringLiteral("kwin:X1=") + firstOutput_ << QStringLiteral("kwin:X2=") + secondOutput_;
        else
            answers << QStringLiteral("kwin-refused");
        StartPortal(answers);
        Pick()->trigger();
        QTRY_VERIFY(StillScreenOn(QStringLiteral("X1")) && StillScreenOn(QStringLiteral("X2")));
        qunsetenv("XDG_CURRENT_DESKTOP");
        QCOMPARE(portal_.Said().contains(QStringLiteral("pictured")), !given);
        QWidget* shown = StillScreenOn(QStringLiteral("X1"));
        Pointer(shown, QEvent::MouseMove, {kRedLine + 0.5, 300});
        QTRY_COMPARE(window_.SwatchColour(), kRed);
        const QString described = shown->findChild<QWidget*>(QStringLiteral("Förstoring"))->accessibleDescription();
        QCOMPARE(described == u"FF0000", given);
        Pointer(shown, QEvent::MouseButtonPress, {kRedLine + 0.5, 300}, Qt::LeftButton);
        Pointer(shown, QEvent::MouseButtonRelease, {kRedLine + 0.5, 300}, Qt::LeftButton);
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 0, 0}));
    }

    void fallsBackToTheDesktopsPicker_data()
    {
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("refused") << QStringLiteral("refused");
        QTest::newRow("no file") << QStringLiteral("no-file");
        QImage small(100, 100, QImage::Format_RGB32);
        small.fill(Qt::white);
        QTest::newRow("a picture of the wrong size") << Picture(QStringLiteral("small.png"), small);
        QTest::newRow("no picture in the file") << pictures_.filePath(QStringLiteral("not-a-picture.png"));
        QTest::newRow("no Screenshot method") << QString();
    }
    void fallsBackToTheDesktopsPicker()
    {
        QFETCH(QString, screenshot);
        QFile junk(pictures_.filePath(QStringLiteral("not-a-picture.png")));
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("no picture") > 0);
        junk.close();
        StartPortal({QStringLiteral("success"), screenshot});
        Pick()->trigger();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
        QVERIFY(portal_.Said().contains(QStringLiteral("asked")));
        QVERIFY(!ShownWindow(u"Stillbild"));
    }

    // Each output's one-pixel line, by a click where the line is, or by the keys from a
    // little before it: Shift+arrows ten device pixels, arrows one.
    void takesEachLineExactly_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QList<int>>("keys");  // Shift+Right presses, then Right presses
        QTest::addColumn<QColor>("taken");
        QTest::newRow("X1, a click") << QStringLiteral("X1") << QPointF(kRedLine + 0.5, 300) << QList<int>() << kRed;
        QTest::newRow("X1, Shift+arrows")
            << QStringLiteral("X1") << QPointF(kRedLine - 20, 300) << QList<int>{2, 0} << kRed;
        QTest::newRow("X2, a click at half a logical pixel")
            << QStringLiteral("X2") << QPointF(kGreenLine / 2.0, 300) << QList<int>() << kGreen;
        QTest::newRow("X2, Shift+arrows and an arrow")
            << QStringLiteral("X2") << QPointF((kGreenLine - 11) / 2.0, 300) << QList<int>{1, 1} << kGreen;
    }
    void takesEachLineExactly()
    {
        QFETCH(QString, output);
        QFETCH(QPointF, pointer);
        QFETCH(QList<int>, keys);
        QFETCH(QColor, taken);
        StartPortal({QStringLiteral("success"), composite_});
        Pick()->trigger();
        QTRY_VERIFY(StillScreenOn(QStringLiteral("X1")) && StillScreenOn(QStringLiteral("X2")));
        QWidget* shown = StillScreenOn(output);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shown->geometry(), shown->screen()->geometry());
        // The compositor's pointer, which the picture appeared under, is seen first.
        QTRY_VERIFY(StillScreenOn(QStringLiteral("X1"))->underMouse()
                    || StillScreenOn(QStringLiteral("X2"))->underMouse());

        // The portal's file is read once and gone.
        const QStringList said = portal_.Said();
        const auto wrote
            = std::find_if(said.begin(), said.end(), [](const QString& line) { return line.startsWith(u"wrote "); });
        QVERIFY(wrote != said.end());
        QVERIFY(!QFile::exists(wrote->mid(6)));

        Pointer(shown, QEvent::MouseMove, pointer);
        if (keys.isEmpty()) {
            QTRY_COMPARE(window_.SwatchColour(), taken);  // the preview
            // X1's line of 255 on 128 could have been one of 254, as its enlargement tells.
            const QString described = shown->findChild<QWidget*>(QStringLiteral("Förstoring"))->accessibleDescription();
            const QString code = taken.name().mid(1).toUpper();
            QCOMPARE(described,
                     output == u"X1" ? code + QStringLiteral(", Inte säker: ±1, skärmen var förstorad i bilden")
                                     : code);
            Pointer(shown, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
            Pointer(shown, QEvent::MouseButtonRelease, pointer, Qt::LeftButton);
        } else {
            QTRY_VERIFY(window_.SwatchColour() != taken);
            for (int press = 0; press < keys[0]; ++press)
                QTest::keyClick(shown->windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
            for (int press = 0; press < keys[1]; ++press)
                QTest::keyClick(shown->windowHandle(), Qt::Key_Right);
            QTRY_COMPARE(window_.SwatchColour(), taken);
            QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
        }
        QTRY_COMPARE(window_.Bars(), (QList<int>{taken.red(), taken.green(), taken.blue()}));
        QTRY_VERIFY(!ShownWindow(u"Stillbild"));
        QVERIFY(!ShownNote());
    }

    // Until the compositor says where the pointer is, nothing is shown or taken, and after a
    // while the pictures ask for a move; a place told late leaves the keys' moves standing.
    void waitsForThePointersPlace()
    {
        StartPortal({QStringLiteral("success"), composite_});
        auto unheard = std::make_unique<PointerUnheard>();
        Pick()->trigger();
        QTRY_VERIFY(StillScreenOn(QStringLiteral("X1")));
        QWidget* shown = StillScreenOn(QStringLiteral("X1"));
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return})
            QTest::keyClick(shown->windowHandle(), key);
        QTRY_COMPARE(shown->accessibleDescription(), QStringLiteral("Flytta musen"));
        const auto magnifierShown = [shown] {
            const auto* magnifier = shown->findChild<QWidget*>(QStringLiteral("Förstoring"));
            return magnifier && magnifier->isVisible();
        };
        QVERIFY(!magnifierShown());
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
        QCOMPARE(window_.SwatchColour(), QColor(10, 20, 30));

        unheard.reset();
        Pointer(shown, QEvent::MouseMove, {kRedLine - 0.5, 100});
        QTRY_VERIFY(magnifierShown());
        QCOMPARE(shown->accessibleDescription(), QString());
        QTest::keyClick(shown->windowHandle(), Qt::Key_Right);
        QTRY_COMPARE(window_.SwatchColour(), kRed);
        QEnterEvent late({kRedLine - 100.5, 100}, shown->mapToGlobal(QPointF(kRedLine - 100.5, 100)),
                         shown->mapToGlobal(QPointF(kRedLine - 100.5, 100)));
        QCoreApplication::sendEvent(shown->windowHandle(), &late);
        QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 0, 0}));
    }

    // Esc, or another button, puts everything back.
    void cancels_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Esc") << true;
        QTest::newRow("the right button") << false;
    }
    void cancels()
    {
        QFETCH(bool, byKey);
        StartPortal({QStringLiteral("success"), composite_});
        Pick()->trigger();
        QTRY_VERIFY(StillScreenOn(QStringLiteral("X1")));
        QWidget* shown = StillScreenOn(QStringLiteral("X1"));
        Pointer(shown, QEvent::MouseMove, {kRedLine + 0.5, 100});
        QTRY_COMPARE(window_.SwatchColour(), kRed);
        if (byKey)
            QTest::keyClick(shown->windowHandle(), Qt::Key_Escape);
        else
            Pointer(shown, QEvent::MouseButtonPress, {kRedLine + 0.5, 100}, Qt::RightButton);
        QTRY_VERIFY(!ShownWindow(u"Stillbild"));
        QTRY_COMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
        QVERIFY(Pick()->isEnabled());
    }
};

int main(int argc, char** argv)
{
    SessionBus bus;
    Compositor weston(Compositor::Outputs::TwoScales);
    if (!bus.IsRunning() || !weston.Running()) {
        qCritical("no private session bus, Xvfb or Weston: run scripts/install-deps test");
        return 1;
    }
    QApplication application(argc, argv);
    TestStillPick test;
    return VerdictOfWaylandTest(QTest::qExec(&test, argc, argv));
}

#include "tst_still_pick.moc"
