// SPDX-License-Identifier: MIT
// The eyedropper on a real X server: the main window runs in this process on a private
// Xvfb, whose root window shows colours painted for each test, and the pointer and keys are
// the server's own (XTest), so the grabs are real. Run at scale factors 1 and 2.
#include "main_window_fixture.h"
#include "shown_windows.h"
#include "x_session.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Painted on the root window, below the main window: all in device pixels.
constexpr QRect kTarget(0, 1000, 600, 100);
const QColor kLeft(0xFF, 0x00, 0x00);
const QColor kRight(0x00, 0x00, 0xFF);
constexpr int kEdge = 300;  // the first pixel of the right colour
constexpr QPoint kOnTarget(100, 1050);

}  // namespace

class TestEyedropper : public QObject
{
    Q_OBJECT

    XSession& x_;
    MainWindowFixture window_;

    // Ctrl+P with the pointer over the window, as a user presses it; the pick is on once
    // the magnifier shows.
    void StartPicking()
    {
        const QPoint inside
            = window_.Window()->centralWidget()->mapToGlobal(QPoint(560, 160)) * window_.Window()->devicePixelRatio();
        x_.Move(inside);
        x_.Chord("Control_L", "p");
    }

    void Click(unsigned int button = 1)
    {
        x_.Button(button, true);
        QTest::qWait(20);
        x_.Button(button, false);
    }

    QAction* PickCommand() const
    {
        return window_.Window()->findChild<QAction*>(QStringLiteral("HämtaFärg"));
    }

    // F's still screen, a window of the X server's own.
    bool StillScreen() const
    {
        return x_.ShownWindow(QCoreApplication::applicationPid(), QStringLiteral("Stillbild av skärmen")) != 0;
    }

    // A point of a control, in the screen's device pixels.
    static QPoint Device(const QWidget* control, QPoint point)
    {
        return control->mapToGlobal(point) * control->devicePixelRatio();
    }

public:
    explicit TestEyedropper(XSession& x)
        : x_(x)
    {
    }

private Q_SLOTS:
    void init()
    {
        x_.Fill(kTarget.adjusted(0, 0, kEdge - kTarget.width(), 0), kLeft);
        x_.Fill(kTarget.adjusted(kEdge, 0, 0, 0), kRight);
        QVERIFY(window_.Open());
        window_.SetBars(10, 20, 30);
    }

    void cleanup()
    {
        QVERIFY(window_.Close());
        QTRY_VERIFY(!ShownMagnifier());
        QTRY_VERIFY(!StillScreen());
    }

    void clickTakesTheColourUnderThePointer()
    {
        x_.Fill(QRect(kOnTarget - QPoint(20, 20), QSize(40, 40)), QColor(0x12, 0x34, 0x56));
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Move(kOnTarget);
        QTRY_COMPARE(window_.SwatchColour(), QColor(0x12, 0x34, 0x56));  // the preview
        QCOMPARE(ShownMagnifier()->accessibleName(), QStringLiteral("Förstoring"));
        QCOMPARE(ShownMagnifier()->accessibleDescription(), QStringLiteral("123456"));
        Click();
        QTRY_COMPARE(window_.Bars(), (QList<int>{0x12, 0x34, 0x56}));
        const QStringList fields{QStringLiteral("18"),    QStringLiteral("52"), QStringLiteral("86"),
                                 QStringLiteral("12"),    QStringLiteral("34"), QStringLiteral("56"),
                                 QStringLiteral("123456")};
        for (int field = 0; field < fields.size(); ++field)
            QCOMPARE(window_.Text(colour::Field(field)), fields[field]);
        QCOMPARE(window_.SwatchColour(), QColor(0x12, 0x34, 0x56));
        QVERIFY(!ShownMagnifier());
    }

    void escapePutsTheSwatchBack()
    {
        const QPalette before = window_.Control<QLabel>(QStringLiteral("swatch"))->palette();
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Move(kOnTarget);
        QTRY_COMPARE(window_.SwatchColour(), kLeft);
        x_.Key("Escape");
        QTRY_COMPARE(window_.Control<QLabel>(QStringLiteral("swatch"))->palette(), before);
        QVERIFY(!ShownMagnifier());
        QCOMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
    }

    void anotherButtonCancels()
    {
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Move(kOnTarget);
        Click(3);
        QTRY_COMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        QVERIFY(!ShownMagnifier());
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
    }

    // A device pixel at a time, across the edge between the two colours.
    void arrowKeysAndEnter_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("taken");
        QTest::newRow("Right over the edge") << kEdge - 1 << QStringLiteral("Right") << kRight;
        QTest::newRow("Left over the edge") << kEdge << QStringLiteral("Left") << kLeft;
        QTest::newRow("no key, the pixel itself") << kEdge - 1 << QString() << kLeft;
        QTest::newRow("Up and Down stay in the colour") << kEdge << QStringLiteral("Down") << kRight;
    }
    void arrowKeysAndEnter()
    {
        QFETCH(int, from);
        QFETCH(QString, key);
        QFETCH(QColor, taken);
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Move({from, 1050});
        QTRY_COMPARE(window_.SwatchColour(), from < kEdge ? kLeft : kRight);
        if (!key.isEmpty())
            x_.Key(key.toLatin1().constData());
        QTRY_COMPARE(window_.SwatchColour(), taken);
        x_.Key("Return");
        QTRY_COMPARE(window_.Bars(), (QList<int>{taken.red(), taken.green(), taken.blue()}));
    }

    // At a scale factor of 2 a logical pixel is two device pixels wide; the line is one.
    void aLineOneDevicePixelWideIsHit()
    {
        x_.Fill(QRect(kEdge + 1, kTarget.top(), 1, kTarget.height()), QColor(0x00, 0xC0, 0x00));
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        const int pixel = qRound(ShownMagnifier()->width() * ShownMagnifier()->devicePixelRatio() / 11.0);
        QVERIFY2(pixel >= 8, "each magnified pixel is at least 8 device pixels wide");
        x_.Move({kEdge + 1, 1050});
        Click();
        QTRY_COMPARE(window_.Bars(), (QList<int>{0x00, 0xC0, 0x00}));
    }

    void ownWindowsGiveWhatTheyShow()
    {
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        const QPoint background
            = window_.Window()->centralWidget()->mapToGlobal(QPoint(300, 5)) * window_.Window()->devicePixelRatio();
        x_.Move(background);
        Click();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 255, 192}));  // the window's pale yellow
    }

    // Chosen from a menu, the pick takes the screen as it is once the menu has gone: the
    // pixel where the menu was is what lay under it, also on the swatch, which previews
    // what it shows. Each menu is opened once to find where its command lies.
    void pickFromAMenu_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("Arkiv, by Alt+A and the command's letter") << QStringLiteral("fileMenu");
        QTest::newRow("the swatch's menu, by mouse") << QStringLiteral("swatch");
        QTest::newRow("the code field's menu, by mouse") << QStringLiteral("codeField");
    }
    void pickFromAMenu()
    {
        QFETCH(QString, menu);
        const auto open = [&] {
            if (menu == u"fileMenu") {
                x_.Move(Device(window_.Window()->centralWidget(), QPoint(300, 100)));
                x_.Chord("Alt_L", "a");
            } else {
                QWidget* control = window_.Control<QWidget>(menu);
                x_.Move(Device(control, control->rect().center()));
                // Held as a person holds it; a press and release 20 ms apart at the point
                // where the last menu closed is now and then not taken for a new menu.
                x_.Button(3, true);
                QTest::qWait(300);
                x_.Button(3, false);
            }
            QTRY_VERIFY(QApplication::activePopupWidget());
            QTest::qWait(100);  // painted
        };
        open();
        const auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(shown);
        const QPoint command = Device(shown, shown->actionGeometry(PickCommand()).center());
        x_.Key("Escape");
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::qWait(200);
        const QColor under = x_.PixelAt(command);

        open();
        QVERIFY2(x_.PixelAt(command) != under, "the menu covers the point");
        x_.Move(command);
        if (menu == u"fileMenu")
            x_.Key("h");
        else
            Click();
        QTRY_VERIFY(ShownMagnifier());
        Click();
        QTRY_COMPARE(window_.Bars(), (QList<int>{under.red(), under.green(), under.blue()}));
    }

    // The averaged square chosen in one pick is the next pick's too: 3x3 across the edge is
    // three red pixels and six blue.
    void squareIsKeptForTheNextPick()
    {
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Key("KP_Add");
        x_.Key("Escape");
        QTRY_VERIFY(!ShownMagnifier());
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Move({kEdge, 1050});
        x_.Key("Return");
        QTRY_COMPARE(window_.Bars(), (QList<int>{0x55, 0x00, 0xAA}));
        StartPicking();  // back to one pixel for the other cases
        QTRY_VERIFY(ShownMagnifier());
        x_.Key("KP_Subtract");
        x_.Key("Escape");
        QTRY_VERIFY(!ShownMagnifier());
    }

    // F holds the screen still, without the magnifier in it, the program's own windows live
    // above it, and F again lets it go. (Xvfb paints its root window black again where the
    // magnifier was.)
    void freezeHoldsTheScreenAsItWas()
    {
        StartPicking();
        QTRY_VERIFY(ShownMagnifier());
        x_.Move(kOnTarget);
        QTRY_COMPARE(window_.SwatchColour(), kLeft);
        const QPoint onMagnifier = Device(ShownMagnifier(), QPoint(ShownMagnifier()->width() - 10, 10));
        const QColor magnifier = x_.PixelAt(onMagnifier);

        x_.Key("f");
        QTRY_VERIFY(StillScreen());
        QTRY_VERIFY(ShownMagnifier());
        x_.Move(onMagnifier);
        QTRY_COMPARE(window_.SwatchColour(), QColor(Qt::black));
        QVERIFY(magnifier != Qt::black);
        // The swatch previews in sight, above the still picture, which shows it as it was.
        const QPoint swatch = Device(window_.Swatch(), window_.Swatch()->rect().center());
        QTRY_COMPARE(x_.PixelAt(swatch), QColor(Qt::black));

        x_.Key("f");
        QTRY_VERIFY(!StillScreen());
        const QColor later(0x65, 0x43, 0x21);
        x_.Move(kOnTarget);
        // Painted again until it shows: the server may still have the still picture over it,
        // or the magnifier, beside the last point, until the move is seen.
        QTRY_COMPARE((x_.Fill(kTarget, later), x_.PixelAt(kOnTarget)), later);
        x_.Move(kOnTarget + QPoint(0, 1));
        QTRY_COMPARE(window_.SwatchColour(), later);
        x_.Key("f");
        QTRY_VERIFY(StillScreen());
        QTRY_VERIFY(ShownMagnifier());
        Click();
        QTRY_COMPARE(window_.Bars(), (QList<int>{0x65, 0x43, 0x21}));
        QTRY_VERIFY(!StillScreen());
    }

    // Another program's window under the pointer as the pick starts hears no leave, then or as
    // the pointer moves on, so that a button lit under the pointer stays lit for F; once it
    // is gone, the pick goes on over the rest of the screen.
    void theWindowUnderThePointerIsNotLeft()
    {
        const QRect area(kTarget.topLeft() + QPoint(kEdge + 100, 10), QSize(100, 50));
        const unsigned long other = x_.MakeWindow(area, QColor(0x3A, 0x7B, 0xD5));
        x_.Move(area.center());
        QTest::qWait(100);
        x_.Leaves(other);  // none so far, but to be sure
        PickCommand()->trigger();  // as Ctrl+P in the window with the keyboard does
        QTRY_VERIFY(ShownMagnifier());
        QTRY_COMPARE(window_.SwatchColour(), QColor(0x3A, 0x7B, 0xD5));
        x_.Move(kOnTarget);
        QTRY_COMPARE(window_.SwatchColour(), kLeft);
        QCOMPARE(x_.Leaves(other), 0);
        x_.Unmap(other);  // the root below it is black again
        // Moved on and on: a move before the program has heard of the window's going is lost.
        int step = 0;
        QTRY_COMPARE((x_.Move({kEdge + 50 + ++step % 2, kTarget.bottom() - 10}), window_.SwatchColour()), kRight);
        x_.Key("Escape");
        QTRY_VERIFY(!ShownMagnifier());
    }

    void refusedGrabEndsWithANote()
    {
        QVERIFY(x_.GrabPointer());
        StartPicking();
        QTRY_VERIFY(ShownNote());
        QVERIFY(ShownNote()->text().contains(QStringLiteral("musen")));
        QVERIFY(!ShownMagnifier());
        x_.UngrabPointer();
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
        QCOMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        ShownNote()->close();
    }
};

int main(int argc, char** argv)
{
    XSession x({1600, 1200});  // room below the windows for the painted target, also at scale 2
    if (!x.IsRunning()) {
        qCritical("Xvfb did not start: run scripts/install-deps test");
        return 1;
    }
    x.UseForThisProcess();
    QApplication application(argc, argv);
    TestEyedropper test(x);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_eyedropper.moc"
