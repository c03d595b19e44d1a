// SPDX-License-Identifier: MIT
#pragma once

#include "colour/main_fields.h"

#include <array>

class QLabel;
class QLineEdit;
class QScrollBar;

/// The main window's bars, fields and swatch as the bar update sees them.
class MainWindowFields final : public colour::MainFields
{
public:
    MainWindowFields(const std::array<QScrollBar*, 3>& bars, const std::array<QLineEdit*, 7>& fields, QLabel* swatch);

    colour::Channel BarValue(colour::Bar bar) override;
    std::string FieldText(colour::Field field) override;
    void SetFieldText(colour::Field field, std::string_view text) override;
    void SetSwatchColour(colour::ColourValue colour) override;

    /// The colour that the last update composed for the swatch; black before the first.
    colour::ColourValue Shown() const { return shown_; }

private:
    std::array<QScrollBar*, 3> bars_;
    std::array<QLineEdit*, 7> fields_;
    QLabel* swatch_;
    colour::ColourValue shown_ = 0x000000;
};
