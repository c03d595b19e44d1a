// SPDX-License-Identifier: MIT
#pragma once

#include "eyedropper.h"

namespace eyedropper {

/// Whether this X screen's pixels can be read as colours, and if not, why.
Availability X11Availability();

/// Picking on X11: the pointer and keyboard are grabbed, and the pixels around the pointer
/// are read from the screen as it is now, in device pixels, at every move and at the click,
/// so that a menu that has just closed is never taken. The pointer's colour, or the mean
/// over a square of 1 to 9 pixels a side, is previewed, shown by the magnifier and taken by
/// a left click or Enter; the arrow keys move the pointer a device pixel, ten with Shift;
/// + and − or the wheel choose the square; Esc or another button cancels. F holds the
/// screen still, shown over it as it was, so that what shows only while the pointer is
/// elsewhere can be taken; F again lets it go. A grab that the server refuses ends the pick
/// with a note.
std::unique_ptr<Pick> StartX11Pick(Callbacks callbacks);

}  // namespace eyedropper
