// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

class QWidget;

/// The recent colours, kept between runs in the program's folder of the user's
/// configuration, a code a line. Read when asked for, never at start. Each change is written
/// whole to a new file, which takes the old one's place only once it is all on the disk,
/// under a lock that copies of the program running at once share: one that finds the lock
/// taken tries again from the event loop, so that the window never waits and no copy's
/// colour is lost. A lock that cannot be one (a folder, a file of no lock's form) is set
/// aside with a note. Changes that still wait for the lock as the run ends are kept beside
/// the list ("senaste-färger.väntande") and made to it by the next run that writes it.
/// A list that cannot be read is left as it is, as is one made read-only and anything but a
/// file in its place (a link, a pipe, a folder): the list is then kept in memory for the run.
/// Anything but a file where the pending changes are kept is set aside with a note, and a new
/// file that a run killed as it saved left behind is removed once no process holds it.
/// What cannot be kept on disk is said by a note by the control: once a run for a colour
/// added, each time for a list emptied.
class RecentColoursStore
{
public:
    /// Notes go by that control; with none, a change that is not kept says nothing.
    explicit RecentColoursStore(QWidget* noteBy = nullptr);

    /// A change still waiting for another copy's lock is tried once more, briefly, and else
    /// kept beside the list for the next run.
    ~RecentColoursStore();

    RecentColoursStore(const RecentColoursStore&) = delete;
    RecentColoursStore& operator=(const RecentColoursStore&) = delete;

    /// Newest first: the file's list, with the changes still waiting made to it.
    std::vector<colour::ColourValue> Colours() const;

    void Add(colour::ColourValue colour);
    void Clear();

    /// Whether changes wait for the lock that another copy holds.
    bool Waiting() const { return !waiting_.empty(); }

    /// Where the list is kept.
    static QString File();

private:
    /// A colour added, or none for the list emptied.
    using Change = std::optional<colour::ColourValue>;

    void Update(Change change, bool sayEachTime);
    bool Write(int lockWaitMs);
    void SetAsideBrokenLock(const QString& lock);
    void SetAsideWhatIsNoFile(const QByteArray& path);
    void KeepInMemory(std::vector<colour::ColourValue> colours, const QString& why);
    std::vector<colour::ColourValue> Changed(std::vector<colour::ColourValue> colours) const;
    void Note(const QString& why);

    QWidget* noteBy_;
    std::vector<Change> waiting_;
    std::optional<std::vector<colour::ColourValue>> memory_;  // for this run, where the file cannot be
    QString why_;  // and why not
    QTimer retry_;
    bool noted_ = false;
    bool sayEachTime_ = false;
    bool tidied_ = false;  // what a run killed as it wrote left behind, once a run
};
