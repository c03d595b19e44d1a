// SPDX-License-Identifier: MIT
#include "channel_codes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace colour {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Typed numbers beyond a channel's range must not spill into the neighbouring channel
// nor reach the top byte, which would name a system colour.
ColourValue Component(Channel value)
{
    return static_cast<ColourValue>(std::clamp<Channel>(value, 0, 255));
}

}  // namespace

std::string DecimalText(Channel value)
{
    return std::to_string(value);
}

std::string HexText(Channel value)
{
    char digits[8];
    // A negative value shows its 16-bit two's complement, as a 16-bit integer's hex form does.
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(static_cast<std::uint16_t>(value)));
    const bool padded = value >= 0 && value < 16;
    return padded ? "0" + std::string(digits) : std::string(digits);
}

std::string CodeText(std::string_view red, std::string_view green, std::string_view blue)
{
    std::string code;
    code.reserve(red.size() + green.size() + blue.size());
    code.append(red).append(green).append(blue);
    return code;
}

ColourValue ComposeColour(Channel red, Channel green, Channel blue)
{
    return Component(red) + 256 * Component(green) + 65536 * Component(blue);
}

std::optional<Channel> ChannelFromText(std::string_view text)
{
    text = Trimmed(text);
    // from_chars takes a leading "-" but no "+", and reports values beyond the type's range.
    Channel value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace colour
