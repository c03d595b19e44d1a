// SPDX-License-Identifier: MIT
// The eyedropper in a Wayland session, through a desktop portal of the tests' own on a
// private session bus, with the window on a headless Weston. What the program asks of a
// portal is asked once a run, so the portals that cannot pick are run one to a process:
//   tst_portal picks windowClosedWhilePicking   tst_portal versionOne   tst_portal noPortal
#include "main_window_fixture.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "weston.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

class TestPortal : public QObject
{
    Q_OBJECT

    MainWindowFixture window_;
    QProcess portal_;

    QAction* Pick() const { return window_.Form()->findChild<QAction*>(QStringLiteral("HämtaFärg")); }

    void StartPortal(const QString& answer)
    {
        portal_.start(QStringLiteral(FAKE_PORTAL), {answer});
        QVERIFY(portal_.waitForStarted(5000));
        QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.portal.Desktop")));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(window_.Open());
        window_.SetBars(10, 20, 30);
    }

    void cleanup()
    {
        portal_.kill();
        portal_.waitForFinished(5000);
        if (QLabel* note = ShownNote())
            note->close();
        if (window_.Form())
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
            QTRY_VERIFY(ShownNote());
            QVERIFY(ShownNote()->text().startsWith(QStringLiteral("Skrivbordet")));
        } else {
            QTest::qWait(300);
            QVERIFY(!ShownNote());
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
        window_.Form()->close();
        QTest::qWait(300);
        QVERIFY(!window_.Form());
    }

    // A portal older than PickColor, one whose version is of another type than the interface
    // gives it (PORTAL_VERSION names which), and none at all: the command is greyed and says why.
    void versionOne()
    {
        StartPortal(qEnvironmentVariable("PORTAL_VERSION", QStringLiteral("version-1")));
        Pick()->trigger();  // as Ctrl+P or a menu does; a compositor gives no test the keyboard focus
        QTRY_VERIFY(ShownNote());
        QVERIFY(!Pick()->isEnabled());
        QVERIFY(Pick()->toolTip().contains(QStringLiteral("för gammal")));
        QCOMPARE(window_.Bars(), (QList<int>{10, 20, 30}));
    }
    void noPortal()
    {
        Pick()->trigger();  // as Ctrl+P or a menu does; a compositor gives no test the keyboard focus
        QTRY_VERIFY(ShownNote());
        QVERIFY(!Pick()->isEnabled());
        QVERIFY(Pick()->toolTip().contains(QStringLiteral("ingen portal")));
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
    return QTest::qExec(&test, argc, argv);
}

#include "tst_portal.moc"
