// SPDX-License-Identifier: MIT
// The eyedropper in a Wayland session, through a desktop portal of the tests' own on a
// private session bus, with the window on a headless Weston. What the program asks of a
// portal is asked once a run, so the portals that cannot pick are run one to a process:
//   tst_portal picks windowClosedWhilePicking endedPortal newPickClosesTheOpenRequest escEndsADesktopPick
//   tst_portal versionOne   tst_portal noPortal
//   tst_portal slowPortal
#include "fake_portal_process.h"
#include "main_window_fixture.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "weston.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QAccessible>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

class TestPortal : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;
    FakePortal portal_;

    QAction* Pick() const { return window_.Window()->findChild<QAction*>(QStringLiteral("HämtaFärg")); }

    void StartPortal(const QString& answer) { QVERIFY(portal_.Start({answer})); }

private Q_SLOTS:
    void init()
    {
        QVERIFY(window_.Open());
        window_.SetBars(10, 20, 30);
    }

    void cleanup()
    {
        QVERIFY(portal_.Stop());
        if (QLabel* note = FailureNote())
            note->close();
        if (window_.Window())
            QVERIFY(window_.Close());
    }

    void picks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("bars");
        QTest::addColumn<bool>("noted");
        const QList<int> before{10, 20, 30};
        QTest::newRow("a colour") << QStringLiteral("success") << QList<int>{255, 128, 0} << false;
        QTest::newRow("just below x/255, rounded") << QStringLiteral("below") << QList<int>{18, 128, 255} << false;
        QTest::newRow("the answer before the call returns")
            << QStringLiteral("early") << QList<int>{255, 128, 0} << false;
        QTest::newRow("an old portal's own path") << QStringLiteral("old-path") << QList<int>{255, 128, 0} << false;
        QTest::newRow("cancelled, quietly") << QStringLiteral("cancel") << before << false;
        QTest::newRow("an error") << QStringLiteral("error") << before << true;
        QTest::newRow("no colour in the answer") << QStringLiteral("missing") << before << true;
        // Answers that no portal should send: refused, or held to 0..255, never a crash.
        for (const char* odd : {"results-a{ss}", "results-a{si}", "results-a{iv}", "results-ai", "code-string",
                                "code-double", "not-a-number", "colour-of-ints"})
            QTest::newRow(odd) << QString::fromLatin1(odd) << before << true;
        QTest::newRow("components of 1e300") << QStringLiteral("huge") << QList<int>{255, 255, 255} << false;
        QTest::newRow("1e17, 0.5, 0") << QStringLiteral("mixed") << QList<int>{255, 128, 0} << false;
        QTest::newRow("-1e300, 0.5, -1") << QStringLiteral("below-zero") << QList<int>{0, 128, 0} << false;
    }
    void picks()
    {
        QFETCH(QString, answer);
        QFETCH(QList<int>, bars);
        QFETCH(bool, noted);
        StartPortal(answer);
        Pick()->trigger();  // as Ctrl+P or a menu does; a compositor gives no test the keyboard focus
        if (bars != QList<int>{10, 20, 30})
            QTRY_COMPARE(window_.Bars(), bars);
        if (noted) {
            QTRY_VERIFY(FailureNote());
            QVERIFY(FailureNote()->text().startsWith(QStringLiteral("Skrivbordet")));
        } else {
            QTest::qWait(300);
            QVERIFY(!FailureNote());
        }
        QCOMPARE(window_.Bars(), bars);
        QCOMPARE(window_.SwatchColour(), QColor(bars[0], bars[1], bars[2]));
        QVERIFY(Pick()->isEnabled());
    }

    // The answer comes after the window has closed: it finds nothing to report to.
    void windowClosedWhilePicking()
    {
        StartPortal(QStringLiteral("success"));
        Pick()->trigger();
        window_.Window()->close();
        QTest::qWait(300);
        QVERIFY(!window_.Window());
    }

    // A portal that ends while the user picks, and one that never answers: the pick ends with
    // a note and the swatch as it was, and the next Ctrl+P asks a portal again.
    void endedPortal_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("note");
        QTest::newRow("ends") << QStringLiteral("vanish") << QStringLiteral("avslutades");
        QTest::newRow("never answers") << QStringLiteral("silent") << QStringLiteral("svarade inte");
    }
    void endedPortal()
    {
        QFETCH(QString, answer);
        QFETCH(QString, note);
        qputenv("KROMALO_PORTAL_PATIENCE_MS", "1500");
        StartPortal(answer);
        Pick()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(FailureNote(), 5000);
        QVERIFY2(FailureNote()->text().contains(note), qPrintable(FailureNote()->text()));
        QCOMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        FailureNote()->close();
        QVERIFY(portal_.Stop());

        StartPortal(QStringLiteral("success"));
        Pick()->trigger();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
        qunsetenv("KROMALO_PORTAL_PATIENCE_MS");
    }

    // A request whose answer never comes, or comes from another client than the portal: a
    // new Ctrl+P closes it and asks again, and Esc in the window closes it.
    void newPickClosesTheOpenRequest()
    {
        StartPortal(QStringLiteral("silent-once"));
        Pick()->trigger();
        QTRY_COMPARE(PortalSaid(), QStringList{QStringLiteral("asked")});
        QCOMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        Pick()->trigger();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
        QCOMPARE(PortalSaid(), (QStringList{QStringLiteral("asked"), QStringLiteral("closed"), QStringLiteral("asked")}));
        QVERIFY(!FailureNote());
    }
    void escEndsADesktopPick_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("no answer") << QStringLiteral("silent");
        QTest::newRow("an answer from another client") << QStringLiteral("stranger");
    }
    void escEndsADesktopPick()
    {
        QFETCH(QString, answer);
        StartPortal(answer);
        Pick()->trigger();
        QTRY_COMPARE(PortalSaid(), QStringList{QStringLiteral("asked")});
        QTest::keyClick(window_.Window(), Qt::Key_Escape);
        QTRY_COMPARE(PortalSaid(), (QStringList{QStringLiteral("asked"), QStringLiteral("closed")}));
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
        QCOMPARE(window_.SwatchColour(), QColor(10, 20, 30));
        QVERIFY(!FailureNote());
        Pick()->trigger();  // asked again at once
        QTRY_COMPARE(PortalSaid(),
                     (QStringList{QStringLiteral("asked"), QStringLiteral("closed"), QStringLiteral("asked")}));
    }

    // A portal older than PickColor, one whose version is of another type than the interface
    // gives it (PORTAL_VERSION names which), and none at all: every Ctrl+P says why, the menu
    // shows the command greyed with the reason, and a portal that starts later is used.
    void versionOne()
    {
        StartPortal(qEnvironmentVariable("PORTAL_VERSION", QStringLiteral("version-1")));
        Pick()->trigger();  // as Ctrl+P or a menu does; a compositor gives no test the keyboard focus
        QTRY_VERIFY(FailureNote());
        QVERIFY(FailureNote()->text().contains(QStringLiteral("för gammal")));
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
        VerifyGreyedInMenu(QStringLiteral("för gammal"));
    }
    void noPortal()
    {
        for (int time = 0; time < 2; ++time) {
            Pick()->trigger();
            QTRY_VERIFY(FailureNote());
            QVERIFY(FailureNote()->text().contains(QStringLiteral("ingen portal")));
            FailureNote()->close();
            QTRY_VERIFY(!FailureNote());
        }
        VerifyGreyedInMenu(QStringLiteral("ingen portal"));
        StartPortal(QStringLiteral("success"));
        Pick()->trigger();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
    }

    // A portal slow to tell its version: the menu opens at once and stays usable, the command
    // greyed as "Kontrollerar…" until the answer, which then makes it available.
    void slowPortal()
    {
        StartPortal(QStringLiteral("slow"));
        QMenu* menu = Arkiv();
        QElapsedTimer opening;
        opening.start();
        menu->popup(window_.Window()->mapToGlobal(QPoint(10, 10)));
        QVERIFY2(opening.elapsed() < 1000, "the menu waited for the portal");
        QVERIFY(!Pick()->isEnabled());
        QVERIFY(Pick()->text().contains(QStringLiteral("Kontrollerar…")));
        QTest::qWait(500);
        QVERIFY(menu->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(Pick()->isEnabled(), 6000);
        QVERIFY(!Pick()->text().contains(QStringLiteral("Kontrollerar")));
        menu->close();
        Pick()->trigger();
        QTRY_COMPARE(window_.Bars(), (QList<int>{255, 128, 0}));
    }

private:
    // A note shown now but the one that says, once a run, that the desktop's own picker takes
    // the colour: these portals give no picture of the screen.
    static QLabel* FailureNote()
    {
        QLabel* note = ShownNote();
        return note && !note->text().contains(QStringLiteral("ingen skärmbild")) ? note : nullptr;
    }

    QStringList PortalSaid() { return portal_.Said(); }

    QMenu* Arkiv() const { return window_.Window()->findChild<QMenu*>(QStringLiteral("fileMenu")); }

    // Greyed while the menu is open, with its reason as tooltip and accessible description,
    // and saying why when chosen; available again for Ctrl+P once the menu closes.
    void VerifyGreyedInMenu(const QString& reason)
    {
        if (QLabel* note = FailureNote())
            note->close();
        QMenu* menu = Arkiv();
        menu->popup(window_.Window()->mapToGlobal(QPoint(10, 10)));
        QTRY_VERIFY(!Pick()->isEnabled() && Pick()->toolTip().contains(reason));
        const QAccessibleInterface* item = QAccessible::queryAccessibleInterface(Pick());
        QVERIFY(item);
        QVERIFY(item->text(QAccessible::Description).contains(reason));
        QVERIFY(item->state().disabled);
        // Chosen greyed, it asks again and says why.
        QTRY_VERIFY(!FailureNote());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Pick()).center());
        QTRY_VERIFY(FailureNote());
        QVERIFY(FailureNote()->text().contains(reason));
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(Pick()->isEnabled());
    }
};

int main(int argc, char** argv)
{
    SessionBus bus;
    Compositor weston;
    if (!bus.IsRunning() || !weston.Running()) {
        qCritical("no private session bus or headless weston: run scripts/install-deps test");
        return 1;
    }
    QApplication application(argc, argv);
    TestPortal test;
    return VerdictOfWaylandTest(QTest::qExec(&test, argc, argv));
}

#include "tst_portal.moc"
