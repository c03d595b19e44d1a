// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <string>
#include <vector>

namespace colour {

/// How many colours the list of recent colours keeps.
inline constexpr std::size_t kRecentColours = 12;

/// The list with the colour first, where it stands no more than once, cut to its length.
std::vector<ColourValue> WithRecent(std::vector<ColourValue> recent, ColourValue colour);

/// The colours of stored texts, newest first: each text that is a colour code, in order,
/// without repeats, cut to the list's length; anything else is passed over.
std::vector<ColourValue> RecentFromTexts(const std::vector<std::string>& texts);

}  // namespace colour
