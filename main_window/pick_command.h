// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPalette>

#include <memory>

class ColourExchange;
class QAction;
class QLabel;
class QWidget;

namespace eyedropper {
class Pick;
}

/// The command "Hämta färg från skärmen" (Ctrl+P anywhere in the window): the eyedropper.
/// While it picks, the swatch previews the colour under the pointer; the colour taken moves
/// the bars, and a cancel puts the swatch back as it was. Nothing of the eyedropper is made
/// before the command is first wanted.
class PickCommand final : public QObject
{
public:
    PickCommand(QWidget* window, QLabel* swatch, ColourExchange& exchange);
    ~PickCommand() override;

    QAction* Action() const { return action_; }

    /// Greys the command, its tooltip saying why, where the screen cannot be read. Asked
    /// when a menu that holds the command opens, never at start.
    void CheckAvailability();

private:
    void Pick();
    void End();

    QAction* action_;
    QLabel* swatch_;
    ColourExchange& exchange_;
    std::unique_ptr<eyedropper::Pick> pick_;
    QPalette swatchPalette_;
    QPalette::ColorRole swatchRole_ = QPalette::Window;
};
