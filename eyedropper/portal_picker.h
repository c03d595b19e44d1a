// SPDX-License-Identifier: MIT
#pragma once

#include "eyedropper.h"
#include "portal_request.h"

namespace eyedropper {

/// Asks, without waiting, whether the session bus has a desktop portal whose Screenshot
/// interface picks colours; the answer comes through the event loop, unless the context is gone.
void AskPortal(QObject* context, std::function<void(const Availability&)> answered);

/// The note that says why a request to the portal failed.
QString NoteOn(PortalRequest::Failure failure);

/// Picking through the desktop portal's PickColor: the desktop lets the user pick, and
/// answers with the colour, a cancel or an error; anything else it answers is an error, and
/// so is a portal that ends or has not answered after five minutes.
std::unique_ptr<Pick> StartPortalPick(Callbacks callbacks);

}  // namespace eyedropper
