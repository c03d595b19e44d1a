// SPDX-License-Identifier: MIT
#pragma once

#include "recent_colours_store.h"

#include "colour/colour_forms.h"

#include <array>

class Form1Fields;
class QScrollBar;

/// Where colours leave the main window and come into it: the colour that the swatch shows,
/// copied in the forms a page writes, and colours taken in by moving the bars to them. Both
/// are remembered among the recent colours.
class ColourExchange
{
public:
    ColourExchange(const Form1Fields& fields, const std::array<QScrollBar*, 3>& bars);

    /// The colour that the last bar update composed; before the first, black, as the code
    /// field says.
    colour::ColourValue Shown() const;

    /// Puts the shown colour on the clipboard in that form.
    void Copy(colour::ColourForm form);

    /// Moves the red, then the green, then the blue bar to the colour, each move its own
    /// Change, so that every field and the swatch follow by the ordinary updates.
    void MoveBarsTo(colour::ColourValue colour);

    /// A colour from outside: the bars move to it and it is remembered.
    void Take(colour::ColourValue colour);

    /// Keeps the colour among the recent ones.
    void Remember(colour::ColourValue colour) { recent_.Add(colour); }

    RecentColoursStore& Recent() { return recent_; }

private:
    const Form1Fields& fields_;
    std::array<QScrollBar*, 3> bars_;
    RecentColoursStore recent_;
};
