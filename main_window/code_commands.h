// SPDX-License-Identifier: MIT
#pragma once

#include <array>

class QLineEdit;
class QScrollBar;

/// Gives the code field's context menu two commands for style sheets: copy the code with a
/// leading "#", and paste a colour code, which moves the three bars to it so that their
/// ordinary updates bring every field and the swatch along.
void AddCodeCommands(QLineEdit* codeField, const std::array<QScrollBar*, 3>& bars);
