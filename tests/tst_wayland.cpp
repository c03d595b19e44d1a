// SPDX-License-Identifier: MIT
// The program on Wayland, in a headless Weston of the test's own: it runs, the compositor
// places its windows, and it prints no warning, neither in-process nor as the real program.
#include "about_window/about_window.h"
#include "main_window/main_window.h"

#include "weston.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Qt's Wayland client asks EGL whether to draw window decorations, and warns without a
// driver; glvnd finds the drivers by these files.
bool HasEglDriver()
{
    const QString dirs = qEnvironmentVariable("__EGL_VENDOR_LIBRARY_DIRS",
                                              QStringLiteral("/etc/glvnd/egl_vendor.d:/usr/share/glvnd/egl_vendor.d"));
    for (const QString& dir : dirs.split(u':'))
        if (!QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty())
            return true;
    return false;
}

}  // namespace

class TestWayland : public QObject
{
    Q_OBJECT

    frame::WindowReference<AboutWindow> aboutWindow_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(HasEglDriver(), "no EGL driver found (Debian's libegl-mesa0): run scripts/install-deps test");
    }

    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void windowsOpenSilently()
    {
        QCOMPARE(QApplication::platformName(), QStringLiteral("wayland"));
        QPointer<MainWindow> form = new MainWindow(aboutWindow_);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));

        auto* om = form->findChild<QPushButton*>(QStringLiteral("aboutButton"));
        QTest::mouseClick(om, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(aboutWindow_.Loaded()));
        QTest::mouseClick(om, Qt::LeftButton);  // raises the open window again
        QTest::qWait(200);

        aboutWindow_.Loaded()->close();
        form->close();
        QTRY_VERIFY(form.isNull());
    }

    void programRunsWithoutAnyX()
    {
        QProcess kromalo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        kromalo.setProcessEnvironment(environment);
        kromalo.start(QStringLiteral(KROMALO_EXECUTABLE), {});
        QVERIFY(kromalo.waitForStarted());
        QVERIFY(!kromalo.waitForFinished(2000));
        kromalo.terminate();
        QVERIFY(kromalo.waitForFinished(5000));
        QCOMPARE(QString::fromLocal8Bit(kromalo.readAllStandardError()), QString());
    }
};

int main(int argc, char** argv)
{
    Compositor weston;
    if (!weston.Running()) {
        qCritical("a headless weston did not start: run scripts/install-deps test");
        return 1;
    }
    QApplication application(argc, argv);
    TestWayland test;
    return VerdictOfWaylandTest(QTest::qExec(&test, argc, argv));
}

#include "tst_wayland.moc"
