// SPDX-License-Identifier: MIT
#pragma once

class ColourExchange;
class PickCommand;
class QWidget;

/// Gives the swatch a context menu: a colour from the screen, the swatch's colour copied in a
/// page's forms, and the recent colours.
void AddSwatchCommands(QWidget* swatch, ColourExchange& exchange, PickCommand& pick);
