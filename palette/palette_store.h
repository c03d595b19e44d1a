// SPDX-License-Identifier: MIT
#pragma once

#include "palette_formats.h"

#include <QTimer>

#include <functional>
#include <optional>

class QWidget;

namespace palette {

/// A change to the palette. It names its colour, not its place, so that it can be made to
/// the palette as it is on the disk when it is written, and what another copy of the program
/// changed meanwhile stays.
struct PaletteChange
{
    enum class Kind { Insert, Remove, Rename, Move, Replace };

    Kind kind = Kind::Insert;
    PaletteColour colour;  // the colour inserted, or the one changed
    int at = 0;  // where an inserted or moved colour goes
    QString name;  // a colour's new name
    Palette whole;  // what replaces the palette
};

/// Where a colour (by its colour and opacity) stands in the palette, if it does.
std::optional<std::size_t> IndexOf(const Palette& palette, const colour::ReadColour& colour);

/// The palette with the change made: a colour inserted where it is not there yet, held to
/// the palette's ends; one that is not there is not removed, renamed or moved.
Palette Changed(Palette palette, const PaletteChange& change);

/// The change that takes the palette back to what it was before the change.
PaletteChange Undoing(const Palette& before, const PaletteChange& change);

/// The palette kept between runs in the program's folder of the user's configuration, a
/// colour a line ("#ff8000<TAB>brand"), read when first asked for. Each change is made to the
/// file as it stands, under a lock that copies of the program share, and written whole to a
/// new file that takes the old one's place once it is all on the disk; a copy that finds the
/// lock taken tries again from the event loop. A file with lines that are no colours is set
/// aside with a note and its colours kept; one that cannot be read at all (a folder, binary
/// bytes, no permission) is never replaced: the palette is then kept in memory for the run.
class PaletteStore
{
public:
    /// Notes go by that control.
    explicit PaletteStore(QWidget* noteBy);
    /// Changes still waiting for another copy's lock are tried once more, briefly.
    ~PaletteStore();

    PaletteStore(const PaletteStore&) = delete;
    PaletteStore& operator=(const PaletteStore&) = delete;

    /// The palette: the file's, with the changes still waiting made to it.
    Palette Colours() const;

    /// Makes the change, at once where the lock is free.
    void Make(const PaletteChange& change);

    /// Called once changes that waited for the lock are written.
    void OnWritten(std::function<void()> written) { written_ = std::move(written); }

    /// Where the palette is kept.
    static QString File();

private:
    bool Write(int lockWaitMs);
    std::optional<Palette> Read(bool setAsideBroken);
    void KeepInMemory(Palette palette, const QString& why);
    Palette WithWaiting(Palette palette) const;
    void Note(const QString& why) const;

    QWidget* noteBy_;
    std::vector<PaletteChange> waiting_;
    std::optional<Palette> memory_;  // for this run, where the file cannot be
    QTimer retry_;
    std::function<void()> written_;
    bool tidied_ = false;  // what a run killed as it wrote left behind, once a run
};

}  // namespace palette
