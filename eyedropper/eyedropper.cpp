// SPDX-License-Identifier: MIT
#include "eyedropper.h"

#include "portal_picker.h"
#include "still_pick.h"
#include "wlroots_pictures.h"
#include "x11_picker.h"

#include <QGuiApplication>

namespace eyedropper {

namespace {

// Under a Wayland session an X client sees a black screen, whichever platform Qt runs on.
bool IsWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"
        || QGuiApplication::platformName() == u"wayland";
}

bool portalAnsweredYes = false;

}  // namespace

void Ask(QObject* context, std::function<void(const Availability&)> answered)
{
    if (!IsWaylandSession()) {
        if (QGuiApplication::platformName() == u"xcb")
            answered(X11Availability());
        else
            answered({false, QStringLiteral("Skärmen kan inte läsas här.")});
        return;
    }
    if (portalAnsweredYes || WlrootsGivesPictures()) {
        answered({true, {}});
        return;
    }
    AskPortal(context, [answered = std::move(answered)](const Availability& availability) {
        portalAnsweredYes = availability.available;
        answered(availability);
    });
}

QString CheckingText()
{
    return QStringLiteral("Kontrollerar…");
}

std::unique_ptr<Pick> Start(Callbacks callbacks)
{
    if (IsWaylandSession()) {
        // A portal that failed may have ended: the next pick asks again.
        callbacks.failed = [failed = std::move(callbacks.failed)](const QString& note) {
            portalAnsweredYes = false;
            failed(note);
        };
        return StartStillPick(std::move(callbacks));
    }
    return StartX11Pick(std::move(callbacks));
}

}  // namespace eyedropper
