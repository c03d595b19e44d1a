// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QWidget;

namespace colour {
class ColourExchange;
}

namespace eyedropper {
class SwatchPick;
}

/// The command "Hämta färg från skärmen" (Ctrl+P in any of the program's windows): the
/// eyedropper. While it picks, the swatch previews the colour under the pointer; the colour
/// taken moves the bars, and a cancel puts the swatch back as it was. Nothing of the
/// eyedropper is made before the command is first wanted.
class PickCommand final : public QObject
{
public:
    PickCommand(QWidget* window, QLabel* swatch, colour::ColourExchange& exchange);

    /// Puts the command into the menu. Whether the screen can be read is asked as the menu
    /// opens, never at start and never waiting: until the answer the command is greyed and
    /// says "Kontrollerar…"; where it cannot be, it stays greyed with the reason as its
    /// tooltip and description. Choosing it greyed, like Ctrl+P, asks again and says why.
    void AddTo(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowAvailability(QMenu* menu);
    void Grey(const QString& why);
    void Pick();

    QAction* action_;
    QLabel* swatch_;
    colour::ColourExchange& exchange_;
    QPointer<QMenu> shownIn_;
    eyedropper::SwatchPick* pick_;
};
