// SPDX-License-Identifier: MIT
#pragma once

#include "eyedropper.h"

namespace eyedropper {

/// Picking on X11: the pointer and keyboard are grabbed, the screen is read once in device
/// pixels, and the pointer's pixel is previewed and magnified as it moves. A left click or
/// Enter takes the colour, the arrow keys move the pointer a device pixel, Esc or another
/// button cancels. A grab that the server refuses ends the pick with a note.
std::unique_ptr<Pick> StartX11Pick(Callbacks callbacks);

}  // namespace eyedropper
