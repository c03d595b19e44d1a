// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <optional>
#include <string_view>

namespace colour {

/// A colour read from a text, and what reading it had to leave out.
struct ReadColour
{
    ColourValue colour = 0;
    bool outsideSrgb = false;  // the colour lay outside sRGB, and was brought into it
    double alpha = 1;  // its opacity, 0 to 1, which a colour code cannot carry

    bool Translucent() const { return alpha < 1; }
};

/// Reads a colour as a style sheet writes it: hex with 3, 4, 6 or 8 digits, with or without
/// "#", or three pairs with blanks between ("FF 80 00"); rgb(), rgba(), hsl(), hsla(), hwb(),
/// lab(), lch(), oklab(), oklch() and color() in srgb, srgb-linear or display-p3, with
/// commas or blanks, numbers or percentages, with or without alpha; one of CSS's named
/// colours, or "transparent" (black of no opacity); or a whole declaration, whose value it
/// takes ("color: #ff8000;"). Letters in either case, blanks around. A colour outside sRGB is
/// mapped into it as CSS Color 4 maps colours for display, and each channel is rounded to the
/// nearest of 0..255. Anything else gives none.
std::optional<ReadColour> ReadColourText(std::string_view text);

}  // namespace colour
