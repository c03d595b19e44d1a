// SPDX-License-Identifier: MIT
#include "pick_without_window.h"

#include "exit_status.h"

#include "eyedropper/eyedropper.h"
#include "frame/entry.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {

void Say(const QString& note)
{
    std::fputs(qUtf8Printable(QStringLiteral("kromalo: %1\n").arg(note)), stderr);
}

int Fail(const QString& why)
{
    Say(why);
    return exit_status::kFailed;
}

int interruptWriter = -1;

// Ctrl+C (or a plain kill) ends the pick as a cancel, from the event loop: so a desktop's
// request is closed rather than left open behind the program.
void OnInterrupt(std::function<void()> interrupted)
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    interruptWriter = ends[1];
    auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, interrupted] {
        notifier->setEnabled(false);
        interrupted();
    });
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 0;
        [[maybe_unused]] const auto written = write(interruptWriter, &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// What the ended pick sent the desktop (the request closed) leaves before the program does:
// the bus answers a call only after everything sent before it.
void FlushSessionBus()
{
    QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
        QDBus::Block, 1000);
}

}  // namespace

int PickWithoutWindow(char* program, colour::ColourValue& taken)
{
    std::unique_ptr<eyedropper::Pick> pick;
    // Each report ends the pick and the run once it is done with: never within its own call.
    const auto end = [&pick](int status) {
        QTimer::singleShot(0, [&pick, status] {
            const bool desktops = pick && pick->RunByDesktop();
            pick.reset();
            if (desktops)
                FlushSessionBus();
            QCoreApplication::exit(status);
        });
    };
    return frame::Run(
        program,
        [&] {
            QGuiApplication::setQuitOnLastWindowClosed(false);
            OnInterrupt([&end] { end(exit_status::kCancelled); });
            eyedropper::Ask(QCoreApplication::instance(), [&](const eyedropper::Availability& availability) {
                if (!availability.available) {
                    end(Fail(availability.why));
                    return;
                }
                eyedropper::Callbacks callbacks;
                callbacks.preview = [](colour::ColourValue) {};
                callbacks.taken = [&end, &taken](colour::ColourValue colour) {
                    taken = colour;
                    end(exit_status::kDone);
                };
                callbacks.cancelled = [&end] { end(exit_status::kCancelled); };
                callbacks.failed = [&end](const QString& note) { end(Fail(note)); };
                callbacks.told = Say;
                pick = eyedropper::Start(std::move(callbacks));
            });
        },
        exit_status::kFailed);
}
