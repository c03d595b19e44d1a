// SPDX-License-Identifier: MIT
#include "contrast.h"

#include "colour_forms.h"
#include "colour_spaces.h"

#include <algorithm>
#include <cmath>

namespace colour {

double RelativeLuminance(ColourValue colour)
{
    // WCAG's threshold of 0.03928 and sRGB's of 0.04045 part no 8-bit value.
    const auto [r, g, b] = LinearOf(colour);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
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

WcagVerdict Wcag(ColourValue text, ColourValue background)
{
    const double ratio = ContrastRatio(text, background);
    return {ratio, ratio >= 4.5, ratio >= 7, ratio >= 3, ratio >= 4.5, ratio >= 3};
}

double ApcaLc(ColourValue text, ColourValue background)
{
    // APCA's luminance: each channel by a plain power of 2.4, with its own coefficients.
    const auto luminance = [](ColourValue colour) {
        const auto [r, g, b] = Components(colour);
        const auto power = [](int c) { return std::pow(c / 255.0, 2.4); };
        return 0.2126729 * power(r) + 0.7151522 * power(g) + 0.0721750 * power(b);
    };
    // Near black, luminance is lifted softly.
    const auto clamped = [](double y) { return y > 0.022 ? y : y + std::pow(0.022 - y, 1.414); };
    const double textY = clamped(luminance(text));
    const double backgroundY = clamped(luminance(background));
    if (std::abs(backgroundY - textY) < 0.0005)
        return 0;
    if (backgroundY > textY) {
        const double contrast = (std::pow(backgroundY, 0.56) - std::pow(textY, 0.57)) * 1.14;
        return contrast < 0.1 ? 0 : (contrast - 0.027) * 100;
    }
    const double contrast = (std::pow(backgroundY, 0.65) - std::pow(textY, 0.62)) * 1.14;
    return contrast > -0.1 ? 0 : (contrast + 0.027) * 100;
}

ApcaVerdict ApcaUses(double lc)
{
    const double size = std::abs(lc);
    return {size >= 75, size >= 60, size >= 45, size >= 30};
}

std::optional<ColourValue> NearestPassing(ColourValue text, ColourValue background, double ratio, Lighter way)
{
    const Triple lch = OklchOf(LinearOf(text));
    const double step = way == Lighter::Yes ? 0.005 : -0.005;
    // Each step checked in turn, so the one before a suggestion, half a point nearer, fails.
    for (int steps = 1;; ++steps) {
        const double wanted = lch[0] + steps * step;
        const double lightness = std::clamp(wanted, 0.0, 1.0);
        const ColourValue candidate
            = NearestColour(IntoSrgb(SrgbOfLinear(LinearOfOklab(OklabOfOklch(lightness, lch[1], lch[2])))));
        if (ContrastRatio(candidate, background) >= ratio)
            return candidate;
        if (wanted != lightness)
            return std::nullopt;  // white or black, and still short of it
    }
}

}  // namespace colour
