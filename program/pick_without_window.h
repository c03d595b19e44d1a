// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

/// The eyedropper without the window, as `kromalo --pick` runs it: 0 with the colour taken,
/// 1 when cancelled, 2 when there is no way to pick, having said why on standard error.
int PickWithoutWindow(char* program, colour::ColourValue& taken);
