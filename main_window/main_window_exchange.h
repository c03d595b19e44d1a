// SPDX-License-Identifier: MIT
#pragma once

#include "recent_colours/recent_colours_store.h"

#include "colour/colour_exchange.h"

#include <array>

class MainWindowFields;
class QScrollBar;
class QWidget;

/// The main window's side of the exchange: the colour its swatch shows, its bars, and the
/// recent colours it keeps.
class MainWindowExchange final : public colour::ColourExchange
{
public:
    /// Notes on the recent colours go by the swatch.
    MainWindowExchange(const MainWindowFields& fields, const std::array<QScrollBar*, 3>& bars, QWidget* swatch);

    colour::ColourValue Shown() const override;
    void MoveBarsTo(colour::ColourValue colour) override;
    void Remember(colour::ColourValue colour) override { recent_.Add(colour); }

    RecentColoursStore& Recent() { return recent_; }

private:
    const MainWindowFields& fields_;
    std::array<QScrollBar*, 3> bars_;
    RecentColoursStore recent_;
};
