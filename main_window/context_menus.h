// SPDX-License-Identifier: MIT
#pragma once

class ContrastCommand;
class MainWindowExchange;
class PickCommand;
class QAction;
class QLabel;

namespace frame {
class TextField;
}

namespace palette {
class PaletteCommand;
}

/// The code field's context menu: the field's own commands, then copying the code with a
/// "#" (the command given) or in any form a page writes, pasting a colour code, and a colour
/// from the screen.
void AddCodeFieldMenu(frame::TextField* codeField, QAction* copy, MainWindowExchange& exchange, PickCommand& pick);

/// The swatch's context menu: a colour from the screen, the swatch's colour copied in a
/// page's forms, the recent colours, the swatch's colour checked as text or background, and
/// the palette.
void AddSwatchMenu(QLabel* swatch, MainWindowExchange& exchange, PickCommand& pick, ContrastCommand& contrast,
                   palette::PaletteCommand& palette);
