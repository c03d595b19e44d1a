// SPDX-License-Identifier: MIT
#include "recent_colours.h"

#include "colour_forms.h"

#include <algorithm>

namespace colour {

std::vector<ColourValue> WithRecent(std::vector<ColourValue> recent, ColourValue colour)
{
    // Erasing first moves a colour that is already listed to the front instead of listing it
    // twice.
    std::erase(recent, colour);
    recent.insert(recent.begin(), colour);
    // The oldest colours at the back are the ones dropped.
    if (recent.size() > kRecentColours)
        recent.resize(kRecentColours);
    return recent;
}

std::vector<ColourValue> RecentFromTexts(const std::vector<std::string>& texts)
{
    std::vector<ColourValue> recent;
    for (const std::string& text : texts) {
        // Texts after the twelfth distinct colour are never parsed.
        if (recent.size() == kRecentColours)
            break;
        const auto channels = ChannelsFromCode(text);
        // A repeated colour keeps its first place, which is its newest.
        if (channels && std::ranges::find(recent, ColourOf(*channels)) == recent.end())
            recent.push_back(ColourOf(*channels));
    }
    return recent;
}

}  // namespace colour
