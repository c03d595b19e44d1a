// SPDX-License-Identifier: MIT
#include "colour_forms.h"

#include "colour_spaces.h"
#include "css_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace colour {

namespace {

// More than any colour needs: the search below stops at the first count that gives it back.
constexpr int kMostDecimals = 12;

constexpr double kPowersOfTen[kMostDecimals + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

// A number as written with at most that many decimals: its digits as a whole number, and
// the value that reading the text gives (a correctly rounded division, as reading it is).
// A hue that rounds to a whole turn is 0.
struct Written
{
    long long digits = 0;
    int decimals = 0;

    Written(double exact, int d, bool hue)
        : digits(std::llround(exact * kPowersOfTen[d]))
        , decimals(d)
    {
        if (hue && digits == std::llround(360 * kPowersOfTen[d]))
            digits = 0;
    }

    double Value() const { return static_cast<double>(digits) / kPowersOfTen[decimals]; }

    // Without trailing zeros: "50", "0.2", "-3.5".
    std::string Text() const
    {
        std::string text = std::to_string(std::llabs(digits));
        if (decimals > 0) {
            if (text.size() <= static_cast<std::size_t>(decimals))
                text.insert(0, static_cast<std::size_t>(decimals) + 1 - text.size(), '0');
            text.insert(text.size() - static_cast<std::size_t>(decimals), 1, '.');
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
                text.pop_back();
        }
        return digits < 0 ? "-" + text : text;
    }
};

// The three numbers of a form, each with the fewest decimals with which `gives` finds that
// what is written is the colour: first as few as serve all three alike, then each cut on
// its own.
template <class Gives>
std::array<std::string, 3> FewestDecimals(const Triple& exact, std::array<bool, 3> hue, const Gives& gives)
{
    std::array<int, 3> decimals{};
    const auto given = [&] {
        return gives(Triple{Written(exact[0], decimals[0], hue[0]).Value(),
                            Written(exact[1], decimals[1], hue[1]).Value(),
                            Written(exact[2], decimals[2], hue[2]).Value()});
    };
    while (decimals[0] < kMostDecimals && !given())
        decimals.fill(decimals[0] + 1);
    for (std::size_t i = 0; i < 3; ++i) {
        const int enough = decimals[i];
        for (decimals[i] = 0; decimals[i] < enough && !given(); ++decimals[i]) { }
    }
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < 3; ++i)
        texts[i] = Written(exact[i], decimals[i], hue[i]).Text();
    return texts;
}

bool IsGrey(ColourValue colour)
{
    const auto [r, g, b] = Components(colour);
    return r == g && g == b;
}

std::string Rgb(ColourValue colour)
{
    const auto [r, g, b] = Components(colour);
    char text[24];
    const int length = std::snprintf(text, sizeof text, "rgb(%d, %d, %d)", r, g, b);
    return std::string(text, static_cast<std::size_t>(length));
}

std::string Hsl(ColourValue colour)
{
    const Triple hsl = HslOf(SrgbOf(colour));
    const auto n = FewestDecimals({hsl[0], hsl[1] * 100, hsl[2] * 100}, {true, false, false}, [&](const Triple& v) {
        return NearestColour(SrgbOfHsl(v[0], v[1] / 100, v[2] / 100)) == colour;
    });
    return "hsl(" + n[0] + ", " + n[1] + "%, " + n[2] + "%)";
}

std::string Hwb(ColourValue colour)
{
    const Triple hwb = HwbOf(SrgbOf(colour));
    const auto n = FewestDecimals({hwb[0], hwb[1] * 100, hwb[2] * 100}, {true, false, false}, [&](const Triple& v) {
        return NearestColour(SrgbOfHwb(v[0], v[1] / 100, v[2] / 100)) == colour;
    });
    return "hwb(" + n[0] + " " + n[1] + "% " + n[2] + "%)";
}

std::string Oklch(ColourValue colour)
{
    Triple lch = OklchOf(LinearOf(colour));
    if (IsGrey(colour))
        lch[1] = lch[2] = 0;  // a grey has no hue: what would be written is rounding noise
    // Read back within sRGB, so that reading it brings nothing in from outside. The search
    // tries each hue many times: its cosine and sine are worked out once. CSS's gamut mapping
    // makes any lightness of 100 % white and of 0 % black before anything else, so only white
    // and black are written so.
    Triple hue{lch[2] + 1, 0, 0};
    const bool white = colour == 0xFFFFFF;
    const bool black = colour == 0x000000;
    const auto n = FewestDecimals({lch[0] * 100, lch[1], lch[2]}, {false, false, true}, [&](const Triple& v) {
        if ((v[0] >= 100 && !white) || (v[0] <= 0 && !black))
            return false;
        if (v[2] != hue[0])
            hue = {v[2], std::cos(v[2] * std::numbers::pi / 180), std::sin(v[2] * std::numbers::pi / 180)};
        const Triple oklab{v[0] / 100, v[1] * hue[1], v[1] * hue[2]};
        return IsNearestOfLinear(LinearOfOklab(oklab), colour);
    });
    return "oklch(" + n[0] + "% " + n[1] + " " + n[2] + ")";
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
        // Held to 0..1 first: a component far out of range must not overflow the rounding.
        channels[i] = static_cast<Channel>(std::lround(std::clamp(fractions[i], 0.0, 1.0) * 255));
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
    case ColourForm::Rgb:
        return Rgb(colour);
    case ColourForm::Hsl:
        return Hsl(colour);
    case ColourForm::Hwb:
        return Hwb(colour);
    case ColourForm::Oklch:
        return Oklch(colour);
    case ColourForm::Name:
        return std::string(CssNameOf(colour).value_or(""));
    }
    return {};
}

}  // namespace colour
