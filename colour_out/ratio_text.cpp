// SPDX-License-Identifier: MIT
#include "ratio_text.h"

#include "colour/contrast.h"

#include <QLocale>

// Cut to hundredths, then written with two fixed decimals and a comma: 4.4989 gives "4,49".
QString RatioText(double ratio)
{
    // The locale is built once, on the first call.
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish.toString(colour::CutToHundredths(ratio), 'f', 2);
}
