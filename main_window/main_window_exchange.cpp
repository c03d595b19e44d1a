// SPDX-License-Identifier: MIT
#include "main_window_exchange.h"

#include "main_window_fields.h"

#include "colour/colour_forms.h"
#include "frame/events.h"

#include <QScrollBar>

// Holds the fields by reference, so they must outlive the exchange; the swatch goes to the
// recent-colours store.
MainWindowExchange::MainWindowExchange(const MainWindowFields& fields, const std::array<QScrollBar*, 3>& bars, QWidget* swatch)
    : fields_(fields)
    , bars_(bars)
    , recent_(swatch)
{
}

// Reads the fields' last composed colour rather than the bars, so it is black before any update.
colour::ColourValue MainWindowExchange::Shown() const
{
    return fields_.Shown();
}

void MainWindowExchange::MoveBarsTo(colour::ColourValue colour)
{
    // Bar i takes component i of the colour.
    const auto components = colour::Components(colour);
    for (std::size_t i = 0; i < bars_.size(); ++i)
        frame::MoveBar(bars_[i], components[i]);
}
