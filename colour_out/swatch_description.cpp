// SPDX-License-Identifier: MIT
#include "swatch_description.h"

#include "contrast_texts.h"

#include "colour/colour_forms.h"
#include "colour/contrast.h"
#include "frame/appearance.h"

#include <QWidget>

namespace {

QString LevelText(double ratio)
{
    // Every level has a case. TooLow breaks out to the shared return, so a value outside the enum
    // also reads "för låg".
    switch (colour::LevelOf(ratio)) {
    case colour::ContrastLevel::AAA:
        return QStringLiteral("AAA");
    case colour::ContrastLevel::AA:
        return QStringLiteral("AA");
    case colour::ContrastLevel::TooLow:
        break;
    }
    return QStringLiteral("för låg");
}

}  // namespace

void DescribeSwatch(QWidget* swatch, colour::ColourValue colour)
{
    const QString code = QString::fromStdString(colour::FormText(colour::ColourForm::Code, colour));
    // The swatch is measured against the palette's black and white, as text colours on it. For
    // FF8000 that gives 8,33 (AAA) and 2,51 (för låg).
    const double black = colour::ContrastRatio(colour, frame::colours::Black);
    const double white = colour::ContrastRatio(colour, frame::colours::White);
    // The tooltip and the accessible description take the same five values, so they always agree.
    // Only the punctuation and wording around them differ.
    swatch->setToolTip(QStringLiteral("Färgkod %1 · svart text %2:1 (%3) · vit text %4:1 (%5)")
                           .arg(code, RatioText(black), LevelText(black), RatioText(white), LevelText(white)));
    // Spoken: a screen reader reads "8,33:1" and the dots between as punctuation.
    swatch->setAccessibleDescription(
        QStringLiteral("Färgkod %1. Svart text %2 till 1, %3. Vit text %4 till 1, %5.")
            .arg(code, RatioText(black), LevelText(black), RatioText(white), LevelText(white)));
}
