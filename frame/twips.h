// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace frame {

/// A place in twips: 1440 to the inch, 15 to the pixel at 96 dots per inch.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The rectangle in device-independent pixels at the screen's logical resolution, the same
/// one that turns font points into pixels, so that text and places scale together.
QRect ToPixels(const TwipsRect& twips);

}  // namespace frame
