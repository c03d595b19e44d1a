// SPDX-License-Identifier: MIT
#include "colour_forms.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

// n / d rounded half away from zero, for n >= 0 and d > 0: exact where a float would not be.
int RoundedQuotient(int n, int d)
{
    return (2 * n + d) / (2 * d);
}

std::string Hsl(ColourValue colour)
{
    const auto [r, g, b] = Components(colour);
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int lightness = RoundedQuotient(100 * (max + min), 510);
    int hue = 0;
    int saturation = 0;
    if (const int d = max - min; d > 0) {
        saturation = RoundedQuotient(100 * d, max + min <= 255 ? max + min : 510 - max - min);
        // Hue times d, in degrees, kept whole so that a half degree rounds as it should.
        const int hueTimesD = max == r ? 60 * (g - b) + (g < b ? 360 * d : 0)
            : max == g                 ? 60 * (b - r) + 120 * d
                                       : 60 * (r - g) + 240 * d;
        hue = RoundedQuotient(hueTimesD, d) % 360;
    }
    return "hsl(" + std::to_string(hue) + ", " + std::to_string(saturation) + "%, " + std::to_string(lightness) + "%)";
}

}  // namespace

std::array<int, 3> Components(ColourValue colour)
{
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

ColourValue ColourOf(const std::array<Channel, 3>& channels)
{
    return ComposeColour(channels[0], channels[1], channels[2]);
}

std::optional<ColourValue> ColourOfFractions(double red, double green, double blue)
{
    std::array<Channel, 3> channels{};
    const double fractions[] = {red, green, blue};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (!std::isfinite(fractions[i]))
            return std::nullopt;
        channels[i] = static_cast<Channel>(std::clamp(std::lround(fractions[i] * 255), 0L, 255L));
    }
    return ColourOf(channels);
}

std::string FormText(ColourForm form, ColourValue colour)
{
    switch (form) {
    case ColourForm::Code:
        return ColourCode(colour);
    case ColourForm::HashCode:
        return "#" + ColourCode(colour);
    case ColourForm::Rgb: {
        const auto [r, g, b] = Components(colour);
        return "rgb(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ")";
    }
    case ColourForm::Hsl:
        return Hsl(colour);
    }
    return {};
}

}  // namespace colour
