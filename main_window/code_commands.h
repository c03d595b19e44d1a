// SPDX-License-Identifier: MIT
#pragma once

class ColourExchange;
class PickCommand;
class QLineEdit;

/// Gives the code field's context menu commands for style sheets: copy the shown colour's
/// code with a leading "#", or in any form a page writes, paste a colour code, which moves
/// the three bars to it so that their ordinary updates bring every field and the swatch
/// along, and take a colour from the screen.
void AddCodeCommands(QLineEdit* codeField, ColourExchange& exchange, PickCommand& pick);
