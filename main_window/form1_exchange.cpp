// SPDX-License-Identifier: MIT
#include "form1_exchange.h"

#include "form1_fields.h"

#include "colour/colour_forms.h"
#include "frame/events.h"

#include <QScrollBar>

// Keeps a reference to the fields, so the fields must outlive this exchange.
Form1Exchange::Form1Exchange(const Form1Fields& fields, const std::array<QScrollBar*, 3>& bars, QWidget* swatch)
    : fields_(fields)
    , bars_(bars)
    , recent_(swatch)
{
}

colour::ColourValue Form1Exchange::Shown() const
{
    return fields_.Shown();
}

void Form1Exchange::MoveBarsTo(colour::ColourValue colour)
{
    // Splits the colour into its channels and moves bar i to component i, so the bars must be
    // given in the components' order.
    const auto components = colour::Components(colour);
    for (std::size_t i = 0; i < bars_.size(); ++i)
        frame::MoveBar(bars_[i], components[i]);
}
