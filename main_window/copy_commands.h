// SPDX-License-Identifier: MIT
#pragma once

class ColourExchange;
class QMenu;
class QWidget;

/// The submenu "Kopiera som": a command for each form a page writes, each showing its text
/// for the colour shown now ("rgb(255, 128, 0)").
QMenu* NewCopyAsMenu(QWidget* parent, ColourExchange& exchange);

/// Ctrl+Shift+C anywhere in the window copies "#" and the code; Ctrl+C in a field keeps
/// copying its selected text.
void AddCopyShortcut(QWidget* window, ColourExchange& exchange);
