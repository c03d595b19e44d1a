// SPDX-License-Identifier: MIT
#include "eyedropper.h"

#include "portal_picker.h"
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

Availability Ask()
{
    if (IsWaylandSession())
        return PortalAvailability();
    if (QGuiApplication::platformName() == u"xcb")
        return {true, {}};
    return {false, QStringLiteral("Skärmen kan inte läsas här.")};
}

}  // namespace

Availability Check()
{
    static const Availability availability = Ask();
    return availability;
}

std::unique_ptr<Pick> Start(Callbacks callbacks)
{
    if (IsWaylandSession())
        return StartPortalPick(std::move(callbacks));
    return StartX11Pick(std::move(callbacks));
}

}  // namespace eyedropper
