// SPDX-License-Identifier: MIT
#include "channel_codes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace colour {

namespace {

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

std::string HexDigits(Channel value)
{
    char digits[8];
    // A negative value shows its 16-bit two's complement, as a 16-bit integer's hex form does.
    std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(static_cast<std::uint16_t>(value)));
    return digits;
}

std::string HexText(Channel value)
{
    return HexText(value >= 0, value < 16, HexDigits(value));
}

std::string HexText(bool atLeastZero, bool belowSixteen, std::string_view digits)
{
    return (atLeastZero && belowSixteen ? "0" : "") + std::string(digits);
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

bool IsBlank(char c)
{
    return kBlanks.find(c) != std::string_view::npos;
}

std::optional<int> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ColourCode(ColourValue colour)
{
    // The same text as CodeText of each channel's HexText, written straight away: it is made
    // for every copy and every colour listed.
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string code(6, '0');
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const auto value = (colour >> (8 * channel)) & 0xFF;
        code[2 * channel] = kDigits[value >> 4];
        code[2 * channel + 1] = kDigits[value & 0xF];
    }
    return code;
}

std::optional<Channel> DecimalChannel(std::string_view text)
{
    const auto value = ChannelFromText(text);
    if (!value || *value < 0 || *value > 255 || Trimmed(text).starts_with('-'))
        return std::nullopt;
    return value;
}

std::optional<Channel> HexChannel(std::string_view text)
{
    text = Trimmed(text);
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        const auto digit = HexDigit(c);
        if (!digit)
            return std::nullopt;
        value = value * 16 + *digit;
    }
    return static_cast<Channel>(value);
}

std::optional<std::array<Channel, 3>> ChannelsFromCode(std::string_view text)
{
    text = Trimmed(text);
    if (text.starts_with('#'))
        text.remove_prefix(1);
    // The form the code field shows at start, "FF 80 00": three pairs with a blank between.
    std::string joined;
    if (text.size() == 8 && text[2] == ' ' && text[5] == ' ') {
        joined = CodeText(text.substr(0, 2), text.substr(3, 2), text.substr(6, 2));
        text = joined;
    }
    const auto channels = HexChannels(text, 3);
    if (!channels)
        return std::nullopt;
    return std::array{(*channels)[0], (*channels)[1], (*channels)[2]};
}

std::optional<std::array<Channel, 4>> HexChannels(std::string_view digits, std::size_t count)
{
    if (count > 4 || (digits.size() != count && digits.size() != 2 * count))
        return std::nullopt;
    const std::size_t digitsPerChannel = digits.size() / count;
    std::array<Channel, 4> channels{};
    for (std::size_t channel = 0; channel < count; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto digit = HexDigit(digits[channel * digitsPerChannel + i % digitsPerChannel]);
            if (!digit)
                return std::nullopt;
            value = value * 16 + *digit;
        }
        channels[channel] = static_cast<Channel>(value);
    }
    return channels;
}

}  // namespace colour
