// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QString>

#include <functional>
#include <vector>

/// The recent colours, kept between runs in the program's folder of the user's
/// configuration, a code a line. Read when asked for, never at start; written whole and
/// atomically at each change, under a lock, so that copies of the program running at once
/// keep each other's colours. A file that cannot be read or written gives no error: what
/// cannot be read is no list, what cannot be written is not kept.
class RecentColoursStore
{
public:
    /// Newest first, as the file holds them now.
    std::vector<colour::ColourValue> Colours() const;

    void Add(colour::ColourValue colour);
    void Clear();

    /// Where the list is kept.
    static QString File();

private:
    using Change = std::function<std::vector<colour::ColourValue>(std::vector<colour::ColourValue>)>;
    void Update(const Change& change);
};
