// SPDX-License-Identifier: MIT
#pragma once

#include "eyedropper.h"

namespace eyedropper {

/// Picking in a Wayland session, where no program reads the screen or moves the pointer:
/// a picture of each output, shown still over it, from the compositor where it gives one
/// (KWin, and wlroots compositors), else from the desktop portal, and the pick runs over it
/// as on X11, with the magnifier, the averaged square and the keys. No
/// program moves the pointer there: the keys move a crosshair of the pick's own away from
/// it, and a pointer move takes it back. Nothing is shown or taken before the compositor
/// says where the pointer is; where it waits for a move, the picture asks for one. Where the
/// portal gives no picture, its own picker takes the colour, and a note says once why.
std::unique_ptr<Pick> StartStillPick(Callbacks callbacks);

}  // namespace eyedropper
