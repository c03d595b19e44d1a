// SPDX-License-Identifier: MIT
#pragma once

class ColourExchange;
class QWidget;

/// Gives the swatch a context menu: its colour copied in a page's forms, and the recent colours.
void AddSwatchCommands(QWidget* swatch, ColourExchange& exchange);
