// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPalette>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace colour {
class ColourExchange;
}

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
    PickCommand(QWidget* window, QLabel* swatch, colour::ColourExchange& exchange);
    ~PickCommand() override;

    /// Puts the command into the menu. Whether the screen can be read is asked as the menu
    /// opens, never at start; where it cannot, the command is greyed and its tooltip says why.
    void AddTo(QMenu* menu);

private:
    void CheckAvailability();
    void Pick();
    void End();

    QAction* action_;
    QLabel* swatch_;
    colour::ColourExchange& exchange_;
    std::unique_ptr<eyedropper::Pick> pick_;
    QPalette swatchPalette_;
    QPalette::ColorRole swatchRole_ = QPalette::Window;
};
