// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QString>

class QWidget;

#include <functional>
#include <vector>

/// The recent colours, kept between runs in the program's folder of the user's
/// configuration, a code a line. Read when asked for, never at start; written whole and
/// atomically at each change, under a lock, so that copies of the program running at once
/// keep each other's colours. What cannot be read is no list. What cannot be written is
/// not kept, and a note by the control says so: once a run for a colour added, each time
/// for a list emptied.
class RecentColoursStore
{
public:
    /// Notes go by that control; with none, a change that is not kept says nothing.
    explicit RecentColoursStore(QWidget* noteBy = nullptr);

    /// Newest first, as the file holds them now.
    std::vector<colour::ColourValue> Colours() const;

    void Add(colour::ColourValue colour);
    void Clear();

    /// Where the list is kept.
    static QString File();

private:
    using Change = std::function<std::vector<colour::ColourValue>(std::vector<colour::ColourValue>)>;
    bool Update(const Change& change);
    void NoteNotKept();

    QWidget* noteBy_;
    bool noted_ = false;
};
