// SPDX-License-Identifier: MIT
#include "palette_store.h"

#include "desktop/list_file.h"
#include "desktop/note.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include <algorithm>
#include <utility>

namespace palette {

namespace {

// A palette of thousands of colours takes well under this; a file edited into something far
// larger is read this far.
constexpr qsizetype kMostRead = 4 * 1024 * 1024;

// How often a copy that finds the lock taken tries again.
constexpr int kRetryMs = 20;

// A colour a line: its code, exact in its opacity, then a tab and its name.
std::vector<std::string> Lines(const Palette& palette)
{
    std::vector<std::string> lines;
    for (const PaletteColour& each : palette) {
        QString name = each.name;
        // Tabs and line breaks in a name become spaces, so each colour stays on one line and the
        // first tab on it still ends the code; a name "a\nb" is written, and read back, as "a b".
        name.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
        lines.push_back((ColourText(each.colour) + u'\t' + name).toStdString());
    }
    return lines;
}

// The lines' colours, and whether every line was one.
std::pair<Palette, bool> Parsed(const std::vector<std::string>& lines)
{
    Palette palette;
    // Only a non-empty line that is no colour makes the file not whole; blank lines are passed
    // over.
    bool whole = true;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        // With no tab, find gives npos, and substr(0, npos) takes the whole line, so a bare code
        // reads as a colour with an empty name.
        const std::size_t tab = line.find('\t');
        const auto read = colour::ReadColourText(std::string_view(line).substr(0, tab));
        if (!read) {
            whole = false;
            continue;
        }
        const QString name = tab == std::string::npos ? QString() : QString::fromStdString(line.substr(tab + 1));
        // A colour already read (same colour and opacity) is dropped and the first one's name
        // kept, so a file with duplicates loads with each colour once and IndexOf finds one place
        // for it.
        if (!IndexOf(palette, *read))
            palette.push_back({*read, name});
    }
    return {palette, whole};
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

std::optional<std::size_t> IndexOf(const Palette& palette, const colour::ReadColour& colour)
{
    // The name plays no part: two entries differing only in name count as the same colour, and the
    // first one found is the one returned.
    const auto found = std::find_if(palette.begin(), palette.end(), [&colour](const PaletteColour& each) {
        return each.colour.colour == colour.colour && each.colour.alpha == colour.alpha;
    });
    if (found == palette.end())
        return std::nullopt;
    return std::size_t(found - palette.begin());
}

Palette Changed(Palette palette, const PaletteChange& change)
{
    const std::optional<std::size_t> index = IndexOf(palette, change.colour.colour);
    // Clamps a place into 0..size: at -3 gives the start, and at 99 in a palette of five gives the
    // end.
    const auto place = [&palette](int at, std::size_t size) {
        return palette.begin() + std::clamp<std::ptrdiff_t>(at, 0, std::ptrdiff_t(size));
    };
    switch (change.kind) {
    case PaletteChange::Kind::Insert:
        if (!index)
            palette.insert(place(change.at, palette.size()), change.colour);
        break;
    case PaletteChange::Kind::Remove:
        if (index)
            palette.erase(palette.begin() + std::ptrdiff_t(*index));
        break;
    case PaletteChange::Kind::Rename:
        if (index)
            palette[*index].name = change.name;
        break;
    case PaletteChange::Kind::Move:
        if (index) {
            const PaletteColour moved = palette[*index];
            palette.erase(palette.begin() + std::ptrdiff_t(*index));
            // The place is clamped against the palette with the colour taken out, so at is its
            // index afterwards: A moved to 2 in [A, B, C] gives [B, C] and then [B, C, A].
            palette.insert(place(change.at, palette.size()), moved);
        }
        break;
    case PaletteChange::Kind::Replace:
        palette = change.whole;
        break;
    }
    return palette;
}

PaletteChange Undoing(const Palette& before, const PaletteChange& change)
{
    // Read against the palette the change is made to; where the change would do nothing there, the
    // undo is a Replace with that palette.
    const std::optional<std::size_t> index = IndexOf(before, change.colour.colour);
    PaletteChange undo;
    switch (change.kind) {
    case PaletteChange::Kind::Insert:
        if (index)
            return {PaletteChange::Kind::Replace, {}, 0, {}, before};  // it was there: nothing changed
        undo.kind = PaletteChange::Kind::Remove;
        undo.colour = change.colour;
        return undo;
    case PaletteChange::Kind::Remove:
        if (!index)
            return {PaletteChange::Kind::Replace, {}, 0, {}, before};
        // The removed colour goes back, name and all, where it stood: removing B from [A, B, C] is
        // undone by inserting B at 1.
        return {PaletteChange::Kind::Insert, before[*index], int(*index), {}, {}};
    case PaletteChange::Kind::Rename:
        if (!index)
            return {PaletteChange::Kind::Replace, {}, 0, {}, before};
        return {PaletteChange::Kind::Rename, before[*index], 0, before[*index].name, {}};
    case PaletteChange::Kind::Move:
        if (!index)
            return {PaletteChange::Kind::Replace, {}, 0, {}, before};
        // Moving back to the old index restores the order, since a Move's at is the colour's index
        // afterwards: [B, C, A] with A moved to 0 is [A, B, C] again.
        return {PaletteChange::Kind::Move, before[*index], int(*index), {}, {}};
    case PaletteChange::Kind::Replace:
        break;
    }
    return {PaletteChange::Kind::Replace, {}, 0, {}, before};
}

PaletteStore::PaletteStore(QWidget* noteBy)
    : noteBy_(noteBy)
{
    // Each try waits for nothing; a try that finds the lock taken starts the timer again, so tries
    // repeat every kRetryMs until one writes.
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, [this] {
        if (Write(0) && written_)
            written_();
    });
}

PaletteStore::~PaletteStore()
{
    if (!waiting_.empty())
        Write(2000);
}

QString PaletteStore::File()
{
    return list_file::ConfigurationFile(QStringLiteral("palett"));
}

Palette PaletteStore::Colours() const
{
    // Once the palette is kept in memory, the file is not read again during the run.
    if (memory_)
        return *memory_;
    const auto lines = list_file::ReadLines(QFile::encodeName(File()), kMostRead, list_file::Keep::First);
    // Read without the lock; a file that cannot be read gives an empty palette, on which the
    // waiting changes are then made.
    return WithWaiting(lines ? Parsed(*lines).first : Palette{});
}

void PaletteStore::Make(const PaletteChange& change)
{
    waiting_.push_back(change);
    // In memory, KeepInMemory takes the palette with the change made, and clears the queue in
    // doing so.
    if (memory_)
        KeepInMemory(WithWaiting(*memory_), {});
    else
        Write(0);
}

Palette PaletteStore::WithWaiting(Palette palette) const
{
    // Changes are made in the order they came, to whatever palette is given, usually the file as
    // it stands under the lock.
    for (const PaletteChange& change : waiting_)
        palette = Changed(std::move(palette), change);
    return palette;
}

// The file's palette, under the lock; a file with lines that are no colours is set aside,
// with a note, for its colours to be written anew. None where it cannot be read.
std::optional<Palette> PaletteStore::Read(bool setAsideBroken)
{
    const QByteArray path = QFile::encodeName(File());
    if (list_file::PlaceOf(path) == list_file::Place::Other)
        return std::nullopt;
    const auto lines = list_file::ReadLines(path, kMostRead, list_file::Keep::First);
    if (!lines)
        return std::nullopt;
    auto [palette, whole] = Parsed(*lines);
    // Only a read under the lock sets the file aside; the colours it held are still returned, so
    // that Write puts them in a new file.
    if (!whole && setAsideBroken && list_file::SetAside(path))
        Note(QStringLiteral("Paletten %1 hade rader som inte är färger och har lagts undan; dess färger finns kvar.")
                 .arg(Shown(File())));
    return palette;
}

// The waiting changes made to the palette on the disk, under the lock; where another copy
// holds it, tried again from the event loop. Whether they were made.
bool PaletteStore::Write(int lockWaitMs)
{
    const QString file = File();
    const QString lockPath = file + QStringLiteral(".lås");
    const QString folder = QFileInfo(file).path();
    const QString cannot = QStringLiteral("Paletten kan inte sparas i %1.").arg(Shown(folder));
    // Where the folder cannot be made, the run goes on in memory from what the file holds now plus
    // the waiting changes.
    if (!QDir().mkpath(folder)) {
        KeepInMemory(WithWaiting(Read(false).value_or(Palette{})), cannot);
        return false;
    }
    if (list_file::SetAsideBrokenLock(lockPath))
        Note(QStringLiteral("Låset %1 var inget lås och har lagts undan.").arg(Shown(lockPath)));
    QLockFile lock(lockPath);
    // With a wait of 0 this tries once. A lock that another holder keeps leaves the changes
    // waiting for the timer; any other failure moves the palette to memory.
    if (!lock.tryLock(lockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            retry_.start();
        else
            KeepInMemory(WithWaiting(Read(false).value_or(Palette{})), cannot);
        return false;
    }
    const QByteArray path = QFile::encodeName(file);
    // exchange returns the old value, so what a killed run left behind is removed on the first
    // locked write of a run only.
    if (!std::exchange(tidied_, true))
        list_file::RemoveLeftBehind(path);
    // Read under the lock, so the waiting changes go on what the file holds now, with another
    // copy's changes kept.
    const std::optional<Palette> read = Read(true);
    if (!read) {
        KeepInMemory(WithWaiting({}),
                     QStringLiteral("Paletten sparas inte: %1 är ingen fil som kan läsas, "
                                    "och lämnas som den är.")
                         .arg(Shown(file)));
        return false;
    }
    const Palette palette = WithWaiting(*read);
    if (list_file::PlaceOf(path) == list_file::Place::File && list_file::ReadOnly(path)) {
        KeepInMemory(
            palette,
            QStringLiteral("Paletten sparas inte: %1 är skrivskyddad och lämnas som den är.").arg(Shown(file)));
        return false;
    }
    if (!list_file::Replace(path, Lines(palette))) {
        KeepInMemory(palette, cannot);
        return false;
    }
    // The queue is cleared only once the file is replaced, so every failed try before this keeps
    // all the changes for the next one.
    waiting_.clear();
    return true;
}

void PaletteStore::KeepInMemory(Palette palette, const QString& why)
{
    memory_ = std::move(palette);
    // The waiting changes are in the palette kept, so they are cleared and not made twice.
    waiting_.clear();
    if (!why.isEmpty())
        Note(why);
}

void PaletteStore::Note(const QString& why) const
{
    if (noteBy_)
        desktop::ShowNote(noteBy_, why);
}

}  // namespace palette
