// SPDX-License-Identifier: MIT
// Prints how long a pick in a Wayland session takes from Ctrl+P to the still picture and
// the magnifier on the screen, on one 1920x1080 output of a headless Weston with the tests'
// own desktop portal, and apart from it how long the portal takes to answer; and the
// program's resident size before the picks and after them, the picture freed.
#include "fake_portal_process.h"
#include "main_window_fixture.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "weston.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPicks = 15;

// A picture like a desktop's: windows of flat colours, a gradient, some text.
QImage Desktop()
{
    QImage picture(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, 1080);
    sky.setColorAt(0, QColor(0x20, 0x40, 0x80));
    sky.setColorAt(1, QColor(0xE0, 0x90, 0x40));
    painter.fillRect(picture.rect(), sky);
    for (int window = 0; window < 6; ++window) {
        const QRect area(100 + window * 260, 120 + window * 80, 700, 480);
        painter.fillRect(area, QColor::fromHsv(window * 60, 40, 250));
        for (int line = 0; line < 20; ++line)
            painter.drawText(area.adjusted(10, 10 + line * 22, -10, 0), QStringLiteral("Kromalo %1 FF8000").arg(line));
    }
    return picture;
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The portal alone: a Screenshot request, to its Response; the file it wrote is deleted.
class PortalAlone final : public QObject
{
    Q_OBJECT

public:
    double AnswerMs()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString token = QStringLiteral("bench%1").arg(++requests_);
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(bus.baseService().mid(1).replace(u'.', u'_'), token);
        bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"), path,
                    QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                    SLOT(Response(QDBusMessage)));
        auto call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
        call.setArguments(
            {QString(), QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("interactive"), false}}});
        answered_ = false;
        QElapsedTimer timer;
        timer.start();
        bus.asyncCall(call);
        while (!answered_ && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return answered_ ? static_cast<double>(timer.nsecsElapsed()) / 1e6 : -1;
    }

private Q_SLOTS:
    void Response(const QDBusMessage& message)
    {
        answered_ = true;
        const QVariantMap results = qdbus_cast<QVariantMap>(message.arguments().value(1));
        QFile::remove(QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile());
    }

private:
    int requests_ = 0;
    bool answered_ = false;
};

}  // namespace

int main(int argc, char** argv)
{
    SessionBus bus;
    Compositor weston(Compositor::Outputs::OneFullHd);
    if (!bus.IsRunning() || !weston.Running()) {
        std::fputs("bench_still_pick: no session bus or headless Weston\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("desktop.png"));
    if (!Desktop().save(picture))
        return 1;
    FakePortal portal;
    if (!portal.Start({QStringLiteral("success"), picture})) {
        std::fputs("bench_still_pick: the tests' portal did not start\n", stderr);
        return 1;
    }
    MainWindowFixture window;
    if (!window.Open())
        return 1;
    auto* pick = window.Window()->findChild<QAction*>(QStringLiteral("HämtaFärg"));
    QTest::qWait(500);
    const long before = ResidentKiB();

    std::vector<double> shown;
    for (int round = 0; round < kPicks; ++round) {
        QElapsedTimer timer;
        timer.start();
        pick->trigger();  // as Ctrl+P does
        QWidget* still = nullptr;
        const auto magnified = [&still] {
            still = ShownWindow(u"Stillbild");
            const QWidget* magnifier = still ? still->findChild<QWidget*>(QStringLiteral("Förstoring")) : nullptr;
            return magnifier && magnifier->isVisible() && still->windowHandle()->isExposed();
        };
        while (!magnified() && timer.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!still) {
            std::fputs("bench_still_pick: no still picture came\n", stderr);
            return 1;
        }
        shown.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        QTest::keyClick(still->windowHandle(), Qt::Key_Escape);
        if (!QTest::qWaitFor([] { return !ShownWindow(u"Stillbild"); })) {
            std::fputs("bench_still_pick: Esc did not end the pick\n", stderr);
            return 1;
        }
        QTest::qWait(100);
    }
    QTest::qWait(500);
    const long after = ResidentKiB();
    PortalAlone portalAlone;
    std::vector<double> answers;
    for (int round = 0; round < kPicks; ++round)
        answers.push_back(portalAlone.AnswerMs());
    std::sort(shown.begin(), shown.end());
    std::sort(answers.begin(), answers.end());
    std::printf(
        "\neyedropper in a Wayland session, one 1920x1080 output (headless Weston, the tests' portal), %d picks:\n"
        "  Ctrl+P to the still picture and magnifier on screen: median %.1f ms, worst %.1f ms (target 150 ms)\n"
        "  of which the portal's answer alone: median %.1f ms, worst %.1f ms\n"
        "  resident size before the picks %ld KiB, after them %ld KiB: %+ld KiB (target within 2048)\n",
        kPicks, shown[shown.size() / 2], shown.back(), answers[answers.size() / 2], answers.back(), before, after,
        after - before);
    return portal.Stop() ? 0 : 1;
}

#include "bench_still_pick.moc"
