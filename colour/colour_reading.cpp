// SPDX-License-Identifier: MIT
#include "colour_reading.h"

#include "colour_forms.h"
#include "colour_spaces.h"
#include "css_names.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

namespace colour {

namespace {

// The value of a declaration as copied from a style sheet ("--brand: #ff8000 !important;").
std::string_view ValueOf(std::string_view text)
{
    // Blanks come off first, then every trailing ";" with the blanks before it, so "red ;;" gives
    // "red".
    text = Trimmed(text);
    while (text.ends_with(';'))
        text = Trimmed(text.substr(0, text.size() - 1));
    // One "!important" is removed only when it then ends the text, and only as written here in
    // small letters, since this runs before the text is lowered.
    if (text.ends_with("!important"))
        text = Trimmed(text.substr(0, text.size() - std::string_view("!important").size()));
    const auto colon = text.find(':');
    // A colon counts as the end of a property name only when it comes before any "("; with no "("
    // find gives npos, so "color: red" gives "red" and "--brand: #ff8000 !important;" gives
    // "#ff8000".
    if (colon != std::string_view::npos && colon < text.find('('))
        text = Trimmed(text.substr(colon + 1));
    return text;
}

// #rgb, #rgba, #rrggbb and #rrggbbaa, the "#" optional; the code field's "ff 80 00" too.
std::optional<ReadColour> Hex(std::string_view text)
{
    // ChannelsFromCode reads six or three digits and the spaced pairs; what it refuses is tried
    // again below as four or eight digits, the last of them alpha.
    if (const auto channels = ChannelsFromCode(text))
        return ReadColour{ColourOf(*channels)};
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const auto channels = HexChannels(text, 4);
    if (!channels)
        return std::nullopt;
    const auto [red, green, blue, alpha] = *channels;
    // Alpha arrives as a byte out of 255: "#ff800080" gives 128 / 255, about 0.502.
    return ReadColour{ColourOf({red, green, blue}), false, alpha / 255.0};
}

// None stands for CSS's "none" keyword, which every reader below takes as 0.
enum class Unit { Number, Percent, Degrees, Radians, Gradians, Turns, None };

struct Token
{
    double value = 0;
    Unit unit = Unit::Number;
};

std::optional<Token> TokenOf(std::string_view text)
{
    // "none" has no digits, so it is matched whole before any number is parsed.
    if (text == "none")
        return Token{0, Unit::None};
    // std::from_chars takes no leading "+", so one is dropped here; "++1" still fails.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Token token;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), token.value);
    // from_chars also reads "inf" and "nan", and the finiteness test turns them away.
    if (error != std::errc{} || !std::isfinite(token.value))
        return std::nullopt;
    // The unit is everything after the number and must match a table entry exactly: "" is a plain
    // number, "50%" a percentage, "0.5turn" turns, while "12px" gives none.
    const std::string_view unit(end, static_cast<std::size_t>(text.data() + text.size() - end));
    constexpr std::pair<std::string_view, Unit> kUnits[]
        = {{"", Unit::Number},     {"%", Unit::Percent},     {"deg", Unit::Degrees},
           {"rad", Unit::Radians}, {"grad", Unit::Gradians}, {"turn", Unit::Turns}};
    const auto found = std::ranges::find(kUnits, unit, &std::pair<std::string_view, Unit>::first);
    if (found == std::end(kUnits))
        return std::nullopt;
    token.unit = found->second;
    return token;
}

// A function's arguments: three components, and the alpha where one is given, after "/" or,
// in the older form with commas, as a fourth.
struct Arguments
{
    std::string_view space;  // color()'s first word
    std::array<Token, 3> components;
    std::optional<Token> alpha;
};

// Words are split at blanks, commas and "/", a run of them counting as one break; when named is
// set the first word is color()'s space, not a number.
std::optional<Arguments> ArgumentsOf(std::string_view text, bool named)
{
    Arguments arguments;
    std::array<Token, 4> tokens;
    std::size_t count = 0;
    std::optional<std::size_t> slash;
    bool commas = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsBlank(c) || c == ',' || c == '/') {
            commas |= c == ',';
            if (c == '/') {
                // Only one "/" is allowed; slash records how many numbers came before it.
                if (slash)
                    return std::nullopt;
                slash = count;
            }
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != ',' && text[end] != '/')
            ++end;
        const std::string_view word = text.substr(i, end - i);
        if (named && arguments.space.empty() && count == 0) {
            arguments.space = word;
        } else {
            const auto token = TokenOf(word);
            // A fifth number, or a word that is no token, ends reading with none.
            if (!token || count == tokens.size())
                return std::nullopt;
            tokens[count++] = *token;
        }
        i = end;
    }
    // Three shapes are accepted: three numbers without a slash ("255 128 0" or "255, 128, 0"),
    // four with the slash after the third ("255 128 0 / 50%"), and four with commas and no slash
    // ("255, 128, 0, 0.5"). Four numbers separated only by blanks, or a slash anywhere else, give
    // none.
    const bool plain = !slash && count == 3;
    const bool alphaAfterSlash = slash && *slash == 3 && count == 4;
    const bool alphaAfterComma = !slash && commas && count == 4;
    if (!plain && !alphaAfterSlash && !alphaAfterComma)
        return std::nullopt;
    if (count == 4)
        arguments.alpha = tokens[3];
    std::copy_n(tokens.begin(), 3, arguments.components.begin());
    return arguments;
}

// A component that is a number, or a percentage of `hundredPercent`.
std::optional<double> Amount(const Token& token, double hundredPercent)
{
    // A percentage scales hundredPercent, so "50%" in rgb() is 127.5; an angle unit gives none.
    switch (token.unit) {
    case Unit::Number:
        return token.value;
    case Unit::Percent:
        return token.value / 100 * hundredPercent;
    case Unit::None:
        return 0.0;
    default:
        return std::nullopt;
    }
}

std::optional<double> Hue(const Token& token)
{
    // A bare number counts as degrees; 400grad and 1turn both make 360, and π rad makes 180.
    switch (token.unit) {
    case Unit::Number:
    case Unit::Degrees:
        return token.value;
    case Unit::Radians:
        return token.value * 180 / std::numbers::pi;
    case Unit::Gradians:
        return token.value * 0.9;
    case Unit::Turns:
        return token.value * 360;
    case Unit::None:
        return 0.0;
    case Unit::Percent:
        break;
    }
    return std::nullopt;
}

// A function's or color()'s space: what 100 % is of each component (0: a hue), and how
// its components give sRGB, as encoded or in linear light.
struct Space
{
    std::string_view name;
    // A 0 at an index marks that component as a hue, read by Hue rather than Amount.
    std::array<double, 3> hundredPercent;
    Triple (*srgb)(const Triple&);
    // Set when srgb gives linear-light sRGB rather than encoded values, which decides how
    // InSrgbOrMapped rounds the result.
    bool linear = false;
};

// Held where CSS holds them when it reads them: lightness and chroma never below 0.
double AtLeastZero(double v)
{
    return std::max(v, 0.0);
}

// Each channel is held to 0..1, so rgb() can never lie outside sRGB: "300" reads as 255.
Triple FromRgb(const Triple& v)
{
    return {std::clamp(v[0] / 255, 0.0, 1.0), std::clamp(v[1] / 255, 0.0, 1.0), std::clamp(v[2] / 255, 0.0, 1.0)};
}

// Saturation and lightness are held to 0..100 before being scaled to 0..1; the hue is wrapped
// later by SrgbOfHsl.
Triple FromHsl(const Triple& v)
{
    return SrgbOfHsl(v[0], std::clamp(v[1] / 100, 0.0, 1.0), std::clamp(v[2] / 100, 0.0, 1.0));
}

Triple FromHwb(const Triple& v)
{
    return SrgbOfHwb(v[0], std::clamp(v[1] / 100, 0.0, 1.0), std::clamp(v[2] / 100, 0.0, 1.0));
}

// Only lightness is held; a and b are free, so the result can lie outside sRGB.
Triple FromLab(const Triple& v)
{
    return LinearOfLab({std::clamp(v[0], 0.0, 100.0), v[1], v[2]});
}

Triple FromLch(const Triple& v)
{
    return LinearOfLab(LabOfLch(std::clamp(v[0], 0.0, 100.0), AtLeastZero(v[1]), v[2]));
}

Triple FromOklab(const Triple& v)
{
    return LinearOfOklab({std::clamp(v[0], 0.0, 1.0), v[1], v[2]});
}

Triple FromOklch(const Triple& v)
{
    return LinearOfOklab(OklabOfOklch(std::clamp(v[0], 0.0, 1.0), AtLeastZero(v[1]), v[2]));
}

// color()'s srgb and srgb-linear values pass through unclamped; whether they lie in sRGB is
// settled when they are mapped.
Triple FromSrgb(const Triple& v)
{
    return v;
}

// clang-format off
constexpr Space kFunctions[] = {
    {"rgb", {255, 255, 255}, FromRgb},   {"rgba", {255, 255, 255}, FromRgb},
    {"hsl", {0, 100, 100}, FromHsl},     {"hsla", {0, 100, 100}, FromHsl},
    {"hwb", {0, 100, 100}, FromHwb},
    {"lab", {100, 125, 125}, FromLab, true},   {"lch", {100, 150, 0}, FromLch, true},
    {"oklab", {1, 0.4, 0.4}, FromOklab, true}, {"oklch", {1, 0.4, 0}, FromOklch, true},
};
// color()'s spaces take plain numbers, with 100 % as 1.
constexpr Space kColorSpaces[] = {
    {"srgb", {1, 1, 1}, FromSrgb},
    {"srgb-linear", {1, 1, 1}, FromSrgb, true},
    {"display-p3", {1, 1, 1}, LinearOfDisplayP3, true},
};
// clang-format on

// hsl()'s and hwb()'s other components are percentages, written with "%" or without.
std::optional<double> ComponentOf(const Token& token, double hundredPercent, bool percentOrNumber)
{
    if (hundredPercent == 0)
        return Hue(token);
    // For hsl() and hwb() a bare number is read as the percentage it would be with "%", so "50"
    // and "50%" both give 50.
    if (percentOrNumber && token.unit == Unit::Number)
        return token.value;
    return Amount(token, hundredPercent);
}

// The nearest colour, from a colour in sRGB in the same way as the forms that the program
// writes are checked, from one outside by mapping it in.
std::optional<ReadColour> InSrgbOrMapped(const Triple& srgb, bool linear)
{
    // Very large Lab or OKLab inputs can overflow the conversions; a non-finite component gives
    // none rather than a colour.
    if (!std::ranges::all_of(srgb, [](double c) { return std::isfinite(c); }))
        return std::nullopt;
    if (linear) {
        // A colour comes back only when every component rounds into 0..255; otherwise the value is
        // encoded, mapped into sRGB and flagged as outside.
        if (const auto colour = NearestColourOfLinear(srgb))
            return ReadColour{*colour};
        return ReadColour{NearestColour(IntoSrgb(SrgbOfLinear(srgb))), true};
    }
    // IntoSrgb returns an in-gamut triple unchanged, so outsideSrgb is set exactly when InSrgb
    // refuses the value.
    return ReadColour{NearestColour(IntoSrgb(srgb)), !InSrgb(srgb)};
}

std::optional<ReadColour> Function(std::string_view name, std::string_view inside)
{
    const bool isColor = name == "color";
    const auto arguments = ArgumentsOf(inside, isColor);
    if (!arguments)
        return std::nullopt;
    const std::span<const Space> spaces
        = isColor ? std::span<const Space>(kColorSpaces) : std::span<const Space>(kFunctions);
    // color() finds its space by its first word and every other function by its name, so
    // "color(display-p3 1 0 0)" looks up "display-p3".
    const std::string_view wanted = isColor ? arguments->space : name;
    const auto space = std::ranges::find(spaces, wanted, &Space::name);
    if (space == spaces.end())
        return std::nullopt;
    // "hsla" is included as well, since it starts with "hsl".
    const bool percentOrNumber = name.starts_with("hsl") || name == "hwb";
    Triple values{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = ComponentOf(arguments->components[i], space->hundredPercent[i], percentOrNumber);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    auto read = InSrgbOrMapped(space->srgb(values), space->linear);
    if (!read)
        return std::nullopt;
    if (arguments->alpha) {
        // Alpha is scaled to 1: "50%" gives 0.5, "0.5" stays 0.5 and "none" gives 0; an angle
        // gives none.
        const auto alpha = Amount(*arguments->alpha, 1);
        if (!alpha)
            return std::nullopt;
        read->alpha = std::clamp(*alpha, 0.0, 1.0);  // as CSS holds it
    }
    return read;
}

}  // namespace

std::optional<ReadColour> ReadColourText(std::string_view text)
{
    // In small letters; a value as long as any colour's is kept off the heap.
    const std::string_view given = ValueOf(text);
    // A text of up to 96 characters is lowered into the stack buffer, and a longer one into the
    // string.
    std::array<char, 96> buffer{};
    std::string longer;
    char* lowered = buffer.data();
    if (given.size() > buffer.size()) {
        longer.resize(given.size());
        lowered = longer.data();
    }
    // Only ASCII capitals are lowered, which lets names, units and hex digits match in either
    // case.
    std::ranges::transform(given, lowered,
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const std::string_view value(lowered, given.size());
    if (value.empty())
        return std::nullopt;
    // The name is everything before "(" and the arguments everything between it and the final ")":
    // "rgb(1 2 3)" gives "rgb" and "1 2 3".
    if (const auto open = value.find('('); open != std::string_view::npos) {
        if (!value.ends_with(')'))
            return std::nullopt;
        return Function(value.substr(0, open), value.substr(open + 1, value.size() - open - 2));
    }
    // CSS names are tried before hex digits, so a word made only of hex letters is read as hex
    // only when it names no colour.
    if (const auto named = ColourOfCssName(value))
        return ReadColour{*named};
    if (value == "transparent")
        return ReadColour{0x000000, false, 0};
    return Hex(value);
}

}  // namespace colour
