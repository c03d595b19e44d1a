// SPDX-License-Identifier: MIT
#include "contrast.h"

#include "colour_forms.h"
#include "colour_spaces.h"

#include <algorithm>
#include <cmath>

namespace colour {

// The three weights add up to exactly 1, so white's linear channels of 1 give 1 and black gives 0.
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
    // The lighter luminance always goes on top, so the argument order doesn't matter. For black on
    // white: (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastLevel LevelOf(double ratio)
{
    // This tests the exact ratio, not the cut one, so 6.999 is AA even though it never shows as 7.
    return ratio >= 7 ? ContrastLevel::AAA : ratio >= 4.5 ? ContrastLevel::AA : ContrastLevel::TooLow;
}

double CutToHundredths(double ratio)
{
    // For example, 4.4999 × 100 = 449.99, which floors to 449 and gives 4.49.
    double hundredths = std::floor(ratio * 100);
    // ratio * 100 may round up onto the next whole number.
    if (hundredths / 100 > ratio)
        hundredths -= 1;
    return hundredths / 100;
}

WcagVerdict Wcag(ColourValue text, ColourValue background)
{
    const double ratio = ContrastRatio(text, background);
    // The fields follow WcagVerdict's order: normal AA and large AAA both need 4.5, and large AA
    // and graphics both need 3.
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
    // Softened luminances that differ by less than 0.0005 count as no contrast at all.
    if (std::abs(backgroundY - textY) < 0.0005)
        return 0;
    // A lighter background means dark text, which takes the 0.56/0.57 exponents and gives a
    // positive Lc. Light text on dark takes the other branch and comes out negative.
    if (backgroundY > textY) {
        const double contrast = (std::pow(backgroundY, 0.56) - std::pow(textY, 0.57)) * 1.14;
        return contrast < 0.1 ? 0 : (contrast - 0.027) * 100;
    }
    const double contrast = (std::pow(backgroundY, 0.65) - std::pow(textY, 0.62)) * 1.14;
    return contrast > -0.1 ? 0 : (contrast + 0.027) * 100;
}

ApcaVerdict ApcaUses(double lc)
{
    // Only the size of the Lc counts, so light text at −80 passes as body text just as dark text
    // at +80 does.
    const double size = std::abs(lc);
    return {size >= 75, size >= 60, size >= 45, size >= 30};
}

ColourValue LaidOver(ColourValue colour, double alpha, ColourValue under)
{
    // An alpha outside 0..1 is held to it, so 1.5 lays the colour on fully opaque.
    alpha = std::clamp(alpha, 0.0, 1.0);
    const auto over = Components(colour);
    const auto below = Components(under);
    std::array<Channel, 3> laid{};
    for (std::size_t i = 0; i < laid.size(); ++i)
        laid[i] = static_cast<Channel>(std::lround(alpha * over[i] + (1 - alpha) * below[i]));
    return ColourOf(laid);
}

ShownPair AsShown(ColourValue text, double textAlpha, ColourValue background, double backgroundAlpha)
{
    ShownPair shown;
    // The background is laid first, over white, because the text must be laid over the background
    // as it is shown.
    shown.backgroundLaid = backgroundAlpha < 1;
    shown.background = shown.backgroundLaid ? LaidOver(background, backgroundAlpha, 0xFFFFFF) : background;
    shown.textLaid = textAlpha < 1;
    shown.text = shown.textLaid ? LaidOver(text, textAlpha, shown.background) : text;
    return shown;
}

std::optional<double> LowestPassingAlpha(ColourValue text, ColourValue background, double backgroundAlpha, double ratio)
{
    // Each opacity is tried in steps of 0.01. At 1.00 the text is left unlaid, so a result of none
    // means even opaque text fails.
    for (int hundredths = 1; hundredths <= 100; ++hundredths) {
        const double alpha = hundredths / 100.0;
        const ShownPair shown = AsShown(text, alpha, background, backgroundAlpha);
        if (ContrastRatio(shown.text, shown.background) >= ratio)
            return alpha;
    }
    return std::nullopt;
}

std::optional<ColourValue> NearestPassing(ColourValue text, ColourValue background, double ratio, Lighter way)
{
    const Triple lch = OklchOf(LinearOf(text));
    // A grey's path is greys: OKLab's white is sRGB's only to a few parts in a million.
    const auto [red, green, blue] = Components(text);
    const bool grey = red == green && green == blue;
    // This puts a lightness on the text's own hue and chroma, then gamut-maps it with IntoSrgb. A
    // grey text is averaged back to grey before the nearest 8-bit colour is taken.
    const auto at = [&lch, grey](double lightness) {
        Triple srgb = IntoSrgb(SrgbOfLinear(LinearOfOklab(OklabOfOklch(lightness, lch[1], lch[2]))));
        if (grey)
            srgb.fill((srgb[0] + srgb[1] + srgb[2]) / 3);
        return NearestColour(srgb);
    };
    const auto passes = [&](double lightness) { return ContrastRatio(at(lightness), background) >= ratio; };
    // From a text that fails, the contrast along the path falls towards the background's own
    // lightness and then rises: it passes from one lightness on. Halved to where that is.
    double failing = lch[0];
    // The search runs between the text's own lightness, taken as failing, and the chosen end: 1
    // for lighter, 0 for darker.
    double passing = way == Lighter::Yes ? 1.0 : 0.0;
    if (!passes(passing))
        return std::nullopt;  // white or black, and still short of it
    // The cap of 60 halvings bounds the loop even where rounding stops the two ends from ever
    // becoming equal.
    for (int halving = 0; halving < 60 && failing != passing; ++halving) {
        const double middle = (failing + passing) / 2;
        (passes(middle) ? passing : failing) = middle;
    }
    // passing only ever takes lightnesses that passed, so the result always reaches the ratio.
    return at(passing);
}

std::vector<Suggestions> SuggestionsFor(ColourValue text, ColourValue background)
{
    const double ratio = ContrastRatio(text, background);
    std::vector<Suggestions> suggestions;
    // Only thresholds the pair falls short of get an entry. A ratio of 4 gives entries for 4.5 and
    // 7, and a ratio of 7 or more gives none.
    for (const double threshold : kThresholds)
        if (ratio < threshold)
            suggestions.push_back({threshold, NearestPassing(text, background, threshold, Lighter::Yes),
                                   NearestPassing(text, background, threshold, Lighter::No)});
    return suggestions;
}

ContrastReport Judge(const ShownPair& shown)
{
    // Every part of the report is judged on the laid colours, so translucency counts throughout.
    const double lc = ApcaLc(shown.text, shown.background);
    return {shown, Wcag(shown.text, shown.background), lc, ApcaUses(lc), SuggestionsFor(shown.text, shown.background)};
}

}  // namespace colour
