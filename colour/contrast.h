// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

namespace colour {

/// How well normal text reads on a ground, by the contrast ratio of WCAG 2.x.
enum class ContrastLevel { TooLow, AA, AAA };

/// The relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(ColourValue colour);

/// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance over the darker's: 1 to 21.
double ContrastRatio(ColourValue a, ColourValue b);

/// AAA from 7, AA from 4.5, decided on the exact ratio.
ContrastLevel LevelOf(double ratio);

/// The ratio cut, not rounded, to hundredths, as it is shown: a ratio just below a level's
/// threshold never shows the threshold (4.4999 is 4.49).
double CutToHundredths(double ratio);

}  // namespace colour
