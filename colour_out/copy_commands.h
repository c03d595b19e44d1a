// SPDX-License-Identifier: MIT
#pragma once

#include "colour/colour_forms.h"

class QAction;
class QMenu;
class QWidget;

namespace colour {
class ColourExchange;
}

/// Puts the shown colour on the clipboard in that form, and keeps it among the recent colours.
void CopyShown(colour::ColourExchange& exchange, colour::ColourForm form);

/// The command "Kopiera koden med #", also Ctrl+Shift+C anywhere in the window (Ctrl+C in a
/// field keeps copying its selected text); menus show it with its keys.
QAction* NewCopyHashCommand(QWidget* window, colour::ColourExchange& exchange);

/// The submenu "Kopiera som": a command for each form a page writes, each showing its text
/// for the colour shown now ("rgb(255, 128, 0)"), its CSS name among them where it has one.
QMenu* NewCopyAsMenu(QWidget* parent, colour::ColourExchange& exchange);
