// SPDX-License-Identifier: MIT
#include "recent_colours_store.h"

#include "colour/colour_forms.h"
#include "colour/recent_colours.h"
#include "desktop/note.h"
#include "desktop/list_file.h"

#include <QDir>
#include <QLockFile>

namespace {

// Twelve codes take 84 bytes; a file edited into something far larger is read this far: the
// list's first lines, the newest, and the pending file's last, the newest too.
constexpr qsizetype kMostRead = 64 * 1024;

// How often a copy that finds the lock taken tries again.
constexpr int kRetryMs = 20;

// The list, or none where it cannot be read.
std::optional<std::vector<colour::ColourValue>> Read(const QByteArray& path)
{
    const auto lines = list_file::ReadLines(path, kMostRead, list_file::Keep::First);
    if (!lines)
        return std::nullopt;
    return colour::RecentFromTexts(*lines);
}

std::string CodeOf(colour::ColourValue colour)
{
    return colour::FormText(colour::ColourForm::Code, colour);
}

// The list as stored, a code a line, newest first.
std::vector<std::string> CodeLines(const std::vector<colour::ColourValue>& colours)
{
    std::vector<std::string> lines;
    for (const colour::ColourValue colour : colours)
        lines.push_back(CodeOf(colour));
    return lines;
}

// The changes kept for the next run, a line each: a code for a colour added, "-" for the
// list emptied, oldest first.
std::vector<std::string> PendingLines(const std::vector<std::optional<colour::ColourValue>>& changes)
{
    std::vector<std::string> lines;
    for (const auto& change : changes)
        lines.push_back(change ? CodeOf(*change) : "-");
    return lines;
}

std::vector<std::optional<colour::ColourValue>> PendingChanges(const std::vector<std::string>& lines)
{
    std::vector<std::optional<colour::ColourValue>> changes;
    for (const std::string& line : lines) {
        if (line == "-")
            changes.emplace_back(std::nullopt);
        else if (const auto channels = colour::ChannelsFromCode(line))
            changes.emplace_back(colour::ColourOf(*channels));
    }
    return changes;
}

QString Folder()
{
    return QFileInfo(RecentColoursStore::File()).path();
}

QString CannotBeSaved()
{
    return QStringLiteral("Senaste färger kan inte sparas i %1.").arg(QDir::toNativeSeparators(Folder()));
}

QByteArray PendingPath()
{
    return QFile::encodeName(RecentColoursStore::File() + QStringLiteral(".väntande"));
}

std::vector<colour::ColourValue> WithChanges(std::vector<colour::ColourValue> colours,
                                             const std::vector<std::optional<colour::ColourValue>>& changes)
{
    for (const auto& change : changes)
        colours = change ? colour::WithRecent(std::move(colours), *change) : std::vector<colour::ColourValue>{};
    return colours;
}

}  // namespace

RecentColoursStore::RecentColoursStore(QWidget* noteBy)
    : noteBy_(noteBy)
{
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    QObject::connect(&retry_, &QTimer::timeout, [this] { Write(0); });
}

RecentColoursStore::~RecentColoursStore()
{
    // At the end of the run there is no window left to keep waiting.
    if (Waiting() && !Write(2000) && Waiting())
        list_file::Appended::Add(PendingPath(), PendingLines(waiting_), kMostRead);
}

QString RecentColoursStore::File()
{
    return list_file::ConfigurationFile(QStringLiteral("senaste-färger"));
}

std::vector<colour::ColourValue> RecentColoursStore::Colours() const
{
    if (memory_)
        return *memory_;
    const auto pending = PendingChanges(
        list_file::ReadLines(PendingPath(), kMostRead, list_file::Keep::Last).value_or(std::vector<std::string>{}));
    return Changed(WithChanges(Read(QFile::encodeName(File())).value_or(std::vector<colour::ColourValue>{}), pending));
}

void RecentColoursStore::Add(colour::ColourValue colour)
{
    Update(colour, false);
}

void RecentColoursStore::Clear()
{
    Update(std::nullopt, true);
}

void RecentColoursStore::Update(Change change, bool sayEachTime)
{
    waiting_.push_back(change);
    sayEachTime_ |= sayEachTime;
    if (memory_)
        KeepInMemory(Changed(*memory_), why_);
    else
        Write(0);
}

std::vector<colour::ColourValue> RecentColoursStore::Changed(std::vector<colour::ColourValue> colours) const
{
    return WithChanges(std::move(colours), waiting_);
}

// The waiting changes, and those an earlier run kept, made to the list on the disk, under
// the lock; where another copy holds it, tried again from the event loop. Whether they were
// made.
bool RecentColoursStore::Write(int lockWaitMs)
{
    const QString file = File();
    const QByteArray path = QFile::encodeName(file);
    const QString lockPath = file + QStringLiteral(".lås");
    const bool folder = QDir().mkpath(Folder());
    if (folder)
        SetAsideBrokenLock(lockPath);
    QLockFile lock(lockPath);
    if (!folder || (!lock.tryLock(lockWaitMs) && lock.error() != QLockFile::LockFailedError)) {
        KeepInMemory(Changed({}), CannotBeSaved());
        return false;
    }
    if (!lock.isLocked()) {
        retry_.start();
        return false;
    }
    if (!tidied_) {
        list_file::RemoveLeftBehind(path);
        SetAsideWhatIsNoFile(PendingPath());
        tidied_ = true;
    }
    list_file::Appended pending(PendingPath(), kMostRead);
    const auto pendingChanges = PendingChanges(pending.Lines());
    const list_file::Place place = list_file::PlaceOf(path);
    const auto read = place == list_file::Place::Other ? std::nullopt : Read(path);
    if (!read) {
        KeepInMemory(Changed(WithChanges({}, pendingChanges)),
                     QStringLiteral("Senaste färger sparas inte: %1 är ingen fil som kan läsas, "
                                    "och lämnas som den är.")
                         .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    const auto colours = Changed(WithChanges(*read, pendingChanges));
    if (place == list_file::Place::File && list_file::ReadOnly(path)) {
        KeepInMemory(colours,
                     QStringLiteral("Senaste färger sparas inte: %1 är skrivskyddad och lämnas som den är.")
                         .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    if (!list_file::Replace(path, CodeLines(colours))) {
        KeepInMemory(colours, CannotBeSaved());
        return false;
    }
    pending.Empty();
    waiting_.clear();
    sayEachTime_ = false;
    return true;
}

void RecentColoursStore::SetAsideBrokenLock(const QString& lock)
{
    if (list_file::SetAsideBrokenLock(lock))
        Note(QStringLiteral("Låset %1 var inget lås och har lagts undan.").arg(QDir::toNativeSeparators(lock)));
}

// Something other than a file (a link, a folder, a pipe) where the changes for the next run
// are kept, which would lose them.
void RecentColoursStore::SetAsideWhatIsNoFile(const QByteArray& path)
{
    if (list_file::PlaceOf(path) == list_file::Place::Other && list_file::SetAside(path))
        Note(QStringLiteral("%1 var ingen fil och har lagts undan.")
                 .arg(QDir::toNativeSeparators(QFile::decodeName(path))));
}

void RecentColoursStore::KeepInMemory(std::vector<colour::ColourValue> colours, const QString& why)
{
    memory_ = std::move(colours);
    why_ = why;
    waiting_.clear();
    if (!noted_ || sayEachTime_)
        Note(why);
    noted_ = true;
    sayEachTime_ = false;
}

void RecentColoursStore::Note(const QString& why)
{
    if (noteBy_)
        desktop::ShowNote(noteBy_, why);
}
