// SPDX-License-Identifier: MIT
#pragma once

#include "palette_window.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QAction;
class QMenu;

namespace palette {

/// "Palett…" (Ctrl+L anywhere in the window) and "Lägg till i paletten" (Ctrl+D): the palette
/// window, one at a time, made when opened, and the colour picker's colour added to the
/// palette, the window open or not. The palette's file is read when first needed, never at
/// start.
class PaletteCommand final : public QObject
{
public:
    PaletteCommand(QWidget* window, colour::ColourExchange& exchange, JudgePair judge);
    /// The palette window goes with the picker's.
    ~PaletteCommand() override;

    /// Puts "Palett…" into the menu, before the command given, or last.
    void AddTo(QMenu* menu, QAction* before = nullptr);

    /// Puts both commands into the menu.
    void AddBothTo(QMenu* menu);

private:
    PaletteStore& Store();
    PaletteWindow* Open();
    void AddShown();

    QWidget* window_;
    colour::ColourExchange& exchange_;
    JudgePair judge_;
    QAction* open_;
    QAction* add_;
    std::unique_ptr<PaletteStore> store_;
    QPointer<PaletteWindow> palette_;
};

}  // namespace palette
