// SPDX-License-Identifier: MIT
#include "contrast.h"

#include "colour_forms.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

double Linear(int component)
{
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(ColourValue colour)
{
    const auto [r, g, b] = Components(colour);
    return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

double ContrastRatio(ColourValue a, ColourValue b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastLevel LevelOf(double ratio)
{
    return ratio >= 7 ? ContrastLevel::AAA : ratio >= 4.5 ? ContrastLevel::AA : ContrastLevel::TooLow;
}

double CutToHundredths(double ratio)
{
    double hundredths = std::floor(ratio * 100);
    // ratio * 100 may round up onto the next whole number.
    if (hundredths / 100 > ratio)
        hundredths -= 1;
    return hundredths / 100;
}

}  // namespace colour
