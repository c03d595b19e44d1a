// SPDX-License-Identifier: MIT
// Prints how long a pick in a Wayland session takes from Ctrl+P to the still picture and
// the magnifier on the screen, on one 1920x1080 output of a headless Weston with the tests'
// own desktop portal, and apart from it how long the portal takes to answer; and the
// program's resident size before the picks and after them, the picture freed. With
// "two-scales", on an output of 800x600 at scale 1 beside one of 1600x1200 device pixels at
// scale 2, the first enlarged in the portal's picture, and how long a pointer move on each
// takes to be handled, the enlarged one's pixels found anew.
#include "eyedropper/still_picture.h"
#include "fake_portal_process.h"
#include "main_window_fixture.h"
#include "resident_size.h"
#include "session_bus.h"
#include "shown_windows.h"
#include "smooth_enlargement.h"
#include "still_screens.h"
#include "weston.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// The portal's picture of the two outputs: the first enlarged twice, as the wlroots portal
// enlarges it.
QImage TwoScales()
{
    const QImage desktop = Desktop();
    QImage composite(3200, 1200, QImage::Format_RGB32);
    QPainter painter(&composite);
    painter.drawImage(0, 0, EnlargedSmoothly(desktop.copy(0, 0, 800, 600)));
    painter.drawImage(1600, 0, desktop.copy(200, 0, 1600, 1080));
    return composite;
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

std::vector<eyedropper::Output> OutputsNow()
{
    std::vector<eyedropper::Output> outputs;
    for (const QScreen* screen : QGuiApplication::screens())
        outputs.push_back({screen->geometry(), int(std::lround(screen->devicePixelRatio()))});
    return outputs;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool twoScales = argc > 1 && std::strcmp(argv[1], "two-scales") == 0;
    SessionBus bus;
    Compositor weston(twoScales ? Compositor::Outputs::TwoScales : Compositor::Outputs::OneFullHd);
    if (!bus.IsRunning() || !weston.Running()) {
        std::fputs("bench_still_pick: no session bus or headless Weston\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("desktop.png"));
    if (!(twoScales ? TwoScales() : Desktop()).save(picture))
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
    std::vector<double> lens[2];
    for (int round = 0; round < kPicks; ++round) {
        QElapsedTimer timer;
        timer.start();
        pick->trigger();  // as Ctrl+P does
        QWidget* still = nullptr;
        // The magnifier comes once the compositor says where the pointer is, which Weston on
        // an X server of its own says only as the pointer moves: there, both pictures shown.
        const auto magnified = [&still, twoScales] {
            still = ShownWindow(u"Stillbild");
            if (twoScales)
                return StillScreenOn(QStringLiteral("X1")) && StillScreenOn(QStringLiteral("X2"))
                    && StillScreenOn(QStringLiteral("X1"))->windowHandle()->isExposed()
                    && StillScreenOn(QStringLiteral("X2"))->windowHandle()->isExposed();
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
        for (int output = 0; twoScales && output < 2; ++output) {
            QElapsedTimer moved;
            moved.start();
            Pointer(StillScreenOn(output == 0 ? QStringLiteral("X1") : QStringLiteral("X2")), QEvent::MouseMove,
                    {200.5 + 7 * round, 300.5});
            lens[output].push_back(static_cast<double>(moved.nsecsElapsed()) / 1e6);
        }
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
    // Kromalo's share, piece by piece: the portal's file read (which any program reading it
    // pays), and the picture split into the outputs' own pixels.
    std::vector<double> decoded;
    std::vector<double> split;
    for (int round = 0; round < kPicks; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QImage read = QImageReader(picture).read();
        decoded.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        const auto still = eyedropper::StillPicture::OfDesktop(read, OutputsNow());
        split.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        if (!still)
            return 1;
    }
    std::sort(decoded.begin(), decoded.end());
    std::sort(split.begin(), split.end());
    std::sort(shown.begin(), shown.end());
    std::sort(answers.begin(), answers.end());
    std::printf("\neyedropper in a Wayland session, %s (headless Weston, the tests' portal), %d picks:\n"
                "  Ctrl+P to the still picture and magnifier on screen: median %.1f ms, worst %.1f ms\n"
                "  of which the portal's answer alone: median %.1f ms, worst %.1f ms; Kromalo's share: median %.1f "
                "ms (target 100 ms), in it the portal's PNG read by QImageReader %.1f ms and split into the outputs "
                "%.1f ms\n"
                "  resident size before the picks %ld KiB, after them %ld KiB: %+ld KiB (target within 2048)\n",
                twoScales ? "800x600 at scale 1 beside 1600x1200 at scale 2" : "one 1920x1080 output", kPicks,
                shown[shown.size() / 2], shown.back(), answers[answers.size() / 2], answers.back(),
                shown[shown.size() / 2] - answers[answers.size() / 2], decoded[decoded.size() / 2],
                split[split.size() / 2], before, after, after - before);
    for (std::vector<double>& times : lens)
        std::sort(times.begin(), times.end());
    if (twoScales)
        std::printf("  a pointer move handled, the magnifier's pixels and code worked out: median %.2f ms, worst %.2f "
                    "ms on the enlarged output; median %.2f ms on the other\n",
                    lens[0][lens[0].size() / 2], lens[0].back(), lens[1][lens[1].size() / 2]);
    return portal.Stop() ? 0 : 1;
}

#include "bench_still_pick.moc"
