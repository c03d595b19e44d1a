// SPDX-License-Identifier: MIT
#include "pick.h"

#include "eyedropper/eyedropper.h"
#include "frame/entry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

// Exit statuses for the run: 0 when a colour was taken, 1 when the pick was cancelled, and 2 for
// any failure, including an eyedropper that is not available.
constexpr int kDone = 0;
constexpr int kCancelled = 1;
constexpr int kFailed = 2;

// Prints the reason to stderr after a "kromalo: " prefix and returns kFailed, so a caller can pass
// the result straight on as the exit status.
int Fail(const QString& why)
{
    std::fputs(qUtf8Printable(QStringLiteral("kromalo: %1\n").arg(why)), stderr);
    return kFailed;
}

}  // namespace

int PickWithoutWindow(char* program, colour::ColourValue& taken)
{
    // Each callback that calls end runs inside this pick, so end defers the reset to a later turn
    // of the event loop rather than destroying the pick in the middle of its own call.
    std::unique_ptr<eyedropper::Pick> pick;
    // Each report ends the pick and the run once it is done with: never within its own call.
    const auto end = [&pick](int status) {
        QTimer::singleShot(0, [&pick, status] {
            pick.reset();
            QCoreApplication::exit(status);
        });
    };
    return frame::Run(
        program,
        [&] {
            // Keeps the event loop running when a window the pick opens is closed, so the run ends
            // only through end, with a status.
            QGuiApplication::setQuitOnLastWindowClosed(false);
            eyedropper::Ask(QCoreApplication::instance(), [&](const eyedropper::Availability& availability) {
                if (!availability.available) {
                    end(Fail(availability.why));
                    return;
                }
                eyedropper::Callbacks callbacks;
                callbacks.preview = [](colour::ColourValue) {};
                // Writes to the caller's reference before the run ends, so the colour can be read
                // once PickWithoutWindow returns kDone.
                callbacks.taken = [&end, &taken](colour::ColourValue colour) {
                    taken = colour;
                    end(kDone);
                };
                callbacks.cancelled = [&end] { end(kCancelled); };
                callbacks.failed = [&end](const QString& note) { end(Fail(note)); };
                // Start runs only after Ask has found picking available; the callbacks are moved
                // into the pick, which reports through them.
                pick = eyedropper::Start(std::move(callbacks));
            });
        },
        kFailed);
}
