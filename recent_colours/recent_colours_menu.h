// SPDX-License-Identifier: MIT
#pragma once

class QMenu;
class QWidget;
class RecentColoursStore;

namespace colour {
class ColourExchange;
}

/// The submenu "Senaste färger": the recent colours, newest first, each with a small swatch
/// and its code, which moves the bars to it, or a greyed "(inga färger än)"; and "Töm
/// listan". Read from disk as it is made.
QMenu* NewRecentColoursMenu(QWidget* parent, RecentColoursStore& store, colour::ColourExchange& exchange);
