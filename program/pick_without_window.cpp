// SPDX-License-Identifier: MIT
#include "pick_without_window.h"

#include "exit_status.h"

#include "eyedropper/eyedropper.h"
#include "frame/entry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace {

int Fail(const QString& why)
{
    std::fputs(qUtf8Printable(QStringLiteral("kromalo: %1\n").arg(why)), stderr);
    return exit_status::kFailed;
}

}  // namespace

int PickWithoutWindow(char* program, colour::ColourValue& taken)
{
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
            QGuiApplication::setQuitOnLastWindowClosed(false);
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
                pick = eyedropper::Start(std::move(callbacks));
            });
        },
        exit_status::kFailed);
}
