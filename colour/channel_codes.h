// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace colour {

/// A channel's value as a bar delivers it; the bars give 0 to 255.
using Channel = std::int16_t;

/// A colour &H00BBGGRR&: red in the low byte. The top bit set names a system colour instead.
using ColourValue = std::uint32_t;

/// The value in decimal digits, nothing around them: 0 gives "0".
std::string DecimalText(Channel value);

/// The value's hexadecimal digits in capitals, without leading zeros: 10 gives "A".
std::string HexDigits(Channel value);

/// Two hexadecimal digits for 0 to 255 ("00", "0F", "FF"); other values without padding.
std::string HexText(Channel value);

/// The same text from its parts: "0" before the digits when the value was found to be at
/// least 0 and below 16.
std::string HexText(bool atLeastZero, bool belowSixteen, std::string_view digits);

/// The colour code: the three texts joined as they stand, red first.
std::string CodeText(std::string_view red, std::string_view green, std::string_view blue);

/// red + 256 * green + 65536 * blue, each component clamped to 0..255.
ColourValue ComposeColour(Channel red, Channel green, Channel blue);

/// An optional "-" and decimal digits within the 16-bit range, blanks around them allowed;
/// anything else gives no value.
std::optional<Channel> ChannelFromText(std::string_view text);

/// Blanks around a typed or pasted text; a pasted line often ends in a line break.
inline constexpr std::string_view kBlanks = " \t\r\n";
bool IsBlank(char c);

/// The text without blanks around it.
std::string_view Trimmed(std::string_view text);

/// A hexadecimal digit's value, in either case.
std::optional<int> HexDigit(char c);

/// The colour code of a colour value: "FF8000" for red 255, green 128, blue 0.
std::string ColourCode(ColourValue colour);

/// A decimal field's channel as typed: a whole number 0..255, blanks around allowed.
std::optional<Channel> DecimalChannel(std::string_view text);

/// A hexadecimal field's channel as typed: one or two hexadecimal digits in either case,
/// blanks around allowed ("f" and "0F" are 15).
std::optional<Channel> HexChannel(std::string_view text);

/// Up to four channels, count of them, from count hexadecimal digits in either case, each
/// standing twice ("f80" is FF, 88, 00), or from twice as many; null for any other length
/// or a character that is no hexadecimal digit.
std::optional<std::array<Channel, 4>> HexChannels(std::string_view digits, std::size_t count);

/// The three channels of a colour code as a page writes it: six or three hexadecimal
/// digits in either case, with or without "#", or three pairs with blanks between as the
/// code field shows them at start ("FF 80 00"), blanks around allowed ("#f80" is FF8800).
std::optional<std::array<Channel, 3>> ChannelsFromCode(std::string_view text);

}  // namespace colour
