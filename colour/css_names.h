// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <optional>
#include <string_view>

namespace colour {

/// The colour of one of CSS's 148 named colours, given in small letters ("orange").
std::optional<ColourValue> ColourOfCssName(std::string_view lowercaseName);

/// The name of a colour that CSS names exactly; where two names mean one colour ("aqua" and
/// "cyan"), the first in alphabetical order.
std::optional<std::string_view> CssNameOf(ColourValue colour);

}  // namespace colour
