// SPDX-License-Identifier: MIT
#pragma once

#include "eyedropper.h"

namespace eyedropper {

/// Whether the session bus has a desktop portal whose Screenshot interface picks colours.
Availability PortalAvailability();

/// Picking through the desktop portal's PickColor: the desktop lets the user pick, and
/// answers with the colour, a cancel or an error; anything else it answers is an error.
std::unique_ptr<Pick> StartPortalPick(Callbacks callbacks);

}  // namespace eyedropper
