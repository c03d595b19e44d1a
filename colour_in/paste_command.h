// SPDX-License-Identifier: MIT
#pragma once

class QAction;
class QLineEdit;

namespace colour {
class ColourExchange;
}

/// The command "Klistra in färgkod", a child of the code field: a colour on the clipboard, in
/// any form a style sheet writes, moves the three bars to it, so that their ordinary updates
/// bring every field and the swatch along; anything else leaves a note by the field.
QAction* NewPasteCommand(QLineEdit* codeField, colour::ColourExchange& exchange);
