// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

namespace colour {

/// What the capabilities need of the window whose colour they work on: the colour its swatch
/// shows, a way to move its bars, and the list of colours that came in or went out whole.
class ColourExchange
{
public:
    virtual ~ColourExchange() = default;

    /// The colour that the last bar update composed; before the first, black, as the code
    /// field says.
    virtual ColourValue Shown() const = 0;

    /// Moves the red, then the green, then the blue bar to the colour, each move its own
    /// Change, so that every field and the swatch follow by the ordinary updates.
    virtual void MoveBarsTo(ColourValue colour) = 0;

    /// Keeps the colour among the recent ones.
    virtual void Remember(ColourValue colour) = 0;

    /// A colour from outside: the bars move to it and it is remembered.
    void Take(ColourValue colour)
    {
        MoveBarsTo(colour);
        Remember(colour);
    }
};

}  // namespace colour
