// SPDX-License-Identifier: MIT
#include "main_window_fields.h"

#include "colour_out/swatch_description.h"
#include "frame/appearance.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

MainWindowFields::MainWindowFields(const std::array<QScrollBar*, 3>& bars, const std::array<QLineEdit*, 7>& fields,
                         QLabel* swatch)
    : bars_(bars)
    , fields_(fields)
    , swatch_(swatch)
{
    DescribeSwatch(swatch_, shown_);  // as the code field and every copy describe it, though the swatch starts white
}

colour::Channel MainWindowFields::BarValue(colour::Bar bar)
{
    // The bar's range is 0 to 255, so its value always fits.
    return static_cast<colour::Channel>(bars_[static_cast<std::size_t>(bar)]->value());
}

std::string MainWindowFields::FieldText(colour::Field field)
{
    return fields_[static_cast<std::size_t>(field)]->text().toStdString();
}

void MainWindowFields::SetFieldText(colour::Field field, std::string_view text)
{
    fields_[static_cast<std::size_t>(field)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void MainWindowFields::SetSwatchColour(colour::ColourValue colour)
{
    frame::SetBackColour(swatch_, colour);
    shown_ = colour;
    DescribeSwatch(swatch_, colour);
}
