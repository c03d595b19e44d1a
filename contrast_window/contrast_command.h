// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"
#include "colour/colour_reading.h"

#include <QObject>
#include <QPointer>

class ContrastWindow;
class QAction;
class QMenu;
class QWidget;

namespace colour {
class ColourExchange;
}

/// The text and background colours that the contrast window checks, each with its opacity
/// as typed; they last as long as the window.
struct ContrastPair
{
    colour::ColourValue text = 0x000000;
    colour::ColourValue background = 0xFFFFFF;
    double textAlpha = 1;
    double backgroundAlpha = 1;
};

/// "Kontrast för text och bakgrund…" (Ctrl+K anywhere in the window), and the swatch's "Använd
/// som text" and "Använd som bakgrund": the contrast window, one at a time, made when
/// opened. Each time it is made the text is the picker's colour (black where that is white)
/// on a white background, a page's own.
class ContrastCommand final : public QObject
{
public:
    ContrastCommand(QWidget* window, colour::ColourExchange& exchange);
    /// A contrast window left open keeps the pair, and loses the picker.
    ~ContrastCommand() override;

    /// Puts the command into the menu, before the command given, or last.
    void AddTo(QMenu* menu, QAction* before = nullptr);

    /// The swatch's commands, which open the window with that slot set to its colour.
    QAction* NewUseAsText(QObject* parent);
    QAction* NewUseAsBackground(QObject* parent);

    /// Opens the window on a text and background pair, as another window asks.
    void Judge(const colour::ReadColour& text, const colour::ReadColour& background);

private:
    ContrastWindow* Open();

    QWidget* window_;
    colour::ColourExchange& exchange_;
    QAction* action_;
    ContrastPair pair_;
    QPointer<ContrastWindow> contrast_;
};
