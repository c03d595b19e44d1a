// SPDX-License-Identifier: MIT
#pragma once

#include "colour/colour_reading.h"

#include <QIcon>

namespace palette {

/// A small framed square of the colour for a row, over checks where it is translucent.
QIcon ShownSwatch(const colour::ReadColour& colour);

}  // namespace palette
