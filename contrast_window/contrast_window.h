// SPDX-License-Identifier: MIT
#pragma once

#include "contrast_command.h"

#include "colour/colour_reading.h"
#include "colour/contrast.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace eyedropper {
class SwatchPick;
}

namespace frame {
class TextField;
}

/// "Kontrast – Kromalo": a text colour on a background colour, shown as a sample and judged
/// by WCAG 2 for each use and by APCA, with the nearest text colours that pass where a use
/// fails. Each colour can be typed in any form a style sheet writes, taken from the colour
/// picker or the screen, and given back to the colour picker.
class ContrastWindow final : public QWidget
{
public:
    ContrastWindow(ContrastPair& pair, colour::ColourExchange& exchange);
    ~ContrastWindow() override;

    void SetText(colour::ColourValue colour);
    void SetBackground(colour::ColourValue colour);
    /// Both colours at once, each with its opacity, as a style sheet gives a pair.
    void SetPair(const colour::ReadColour& text, const colour::ReadColour& background);

    /// Shown whole at its natural size beside the window on that window's screen: to its
    /// right, else its left, below or above it, else over it.
    void ShowBeside(const QWidget* window);

    /// The colour picker's window is gone, this one kept open: it keeps the pair itself, and
    /// its commands that need the picker are greyed with the reason.
    void PickerClosed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Slot { Text, Background };

    struct SlotControls
    {
        QLabel* swatch = nullptr;
        frame::TextField* code = nullptr;
        QPushButton* pick = nullptr;
        QPushButton* fromPicker = nullptr;
        QPushButton* toPicker = nullptr;
    };

    SlotControls BuildSlot(QGridLayout* grid, int row, Slot slot);
    QWidget* BuildSample();
    QWidget* BuildResults();
    colour::ColourValue& ColourOf(Slot slot);
    double& AlphaOf(Slot slot);
    SlotControls& ControlsOf(Slot slot);
    void Set(Slot slot, colour::ColourValue colour, double alpha = 1);
    void PickInto(Slot slot);
    void Update();
    void ShowSuggestions();

    ContrastPair* pair_;  // the picker's, while it lasts
    ContrastPair ownPair_;
    colour::ContrastReport report_;  // the pair as the page shows it, judged
    colour::ColourExchange* exchange_;  // none once the picker is gone
    SlotControls text_;
    SlotControls background_;
    QWidget* sample_ = nullptr;
    QList<QLabel*> sampleLines_;
    QWidget* results_ = nullptr;
    QLabel* laid_ = nullptr;
    QLabel* wcagVerdict_ = nullptr;
    QLabel* apcaVerdict_ = nullptr;
    QWidget* suggestions_ = nullptr;
    QGridLayout* suggestionsGrid_ = nullptr;
    eyedropper::SwatchPick* pick_;
};
