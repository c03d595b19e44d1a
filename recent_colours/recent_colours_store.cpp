// SPDX-License-Identifier: MIT
#include "recent_colours_store.h"

#include "colour/colour_forms.h"
#include "colour/recent_colours.h"
#include "desktop/note.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Twelve codes take 84 bytes; a file edited into something far larger is read this far.
constexpr qsizetype kMostRead = 64 * 1024;

// How often a copy that finds the lock taken tries again.
constexpr int kRetryMs = 20;

// What stands where the list is kept.
enum class Place { Nothing, File, Other };

Place PlaceOf(const QByteArray& path)
{
    struct stat status = {};
    if (lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Place::Nothing : Place::Other;
    return S_ISREG(status.st_mode) ? Place::File : Place::Other;
}

// The list, or none where it cannot be read. Opened without following a link and without
// waiting on a pipe; a file cut at the reading limit is cut at its last whole line.
std::optional<std::vector<colour::ColourValue>> Read(const QByteArray& path)
{
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(std::vector<colour::ColourValue>{}) : std::nullopt;
    struct stat status = {};
    QByteArray contents(kMostRead, Qt::Uninitialized);
    qsizetype got = 0;
    bool whole = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    while (whole && got < kMostRead) {
        const ssize_t read = ::read(fd, contents.data() + got, static_cast<std::size_t>(kMostRead - got));
        if (read == 0)
            break;
        if (read < 0 && errno != EINTR)
            whole = false;
        got += std::max<ssize_t>(read, 0);
    }
    close(fd);
    if (!whole)
        return std::nullopt;
    contents.truncate(got == kMostRead ? contents.lastIndexOf('\n') + 1 : got);
    std::vector<std::string> lines;
    for (const QByteArray& line : contents.split('\n'))
        lines.push_back(line.toStdString());
    return colour::RecentFromTexts(lines);
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (wrote < 0 && errno != EINTR)
            return false;
        written += std::max<ssize_t>(wrote, 0);
    }
    return true;
}

// A new file of its own, all of it on the disk, and only then in the list's place; on any
// failure the old list stays as it was.
bool Replace(const QByteArray& path, const std::vector<colour::ColourValue>& colours)
{
    QByteArray codes;
    for (const colour::ColourValue colour : colours)
        codes += QByteArray::fromStdString(colour::FormText(colour::ColourForm::Code, colour) + '\n');
    QByteArray temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, codes) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temporary.constData(), path.constData()) != 0) {
        unlink(temporary.constData());
        return false;
    }
    return true;
}

QString Folder()
{
    return QFileInfo(RecentColoursStore::File()).path();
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
    if (Waiting())
        Write(2000);
}

QString RecentColoursStore::File()
{
    // A relative base folder means nothing, as the XDG base-directory rules say.
    QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configuration))
        configuration = QDir::homePath() + QStringLiteral("/.config");
    return QDir(configuration).filePath(QCoreApplication::applicationName() + QStringLiteral("/senaste-färger"));
}

std::vector<colour::ColourValue> RecentColoursStore::Colours() const
{
    if (memory_)
        return *memory_;
    return Changed(Read(QFile::encodeName(File())).value_or(std::vector<colour::ColourValue>{}));
}

void RecentColoursStore::Add(colour::ColourValue colour)
{
    Update([colour](std::vector<colour::ColourValue> recent) { return colour::WithRecent(std::move(recent), colour); },
           false);
}

void RecentColoursStore::Clear()
{
    Update([](const std::vector<colour::ColourValue>&) { return std::vector<colour::ColourValue>{}; }, true);
}

void RecentColoursStore::Update(Change change, bool sayEachTime)
{
    waiting_.push_back(std::move(change));
    sayEachTime_ |= sayEachTime;
    if (memory_)
        KeepInMemory(Changed(*memory_), why_);
    else
        Write(0);
}

std::vector<colour::ColourValue> RecentColoursStore::Changed(std::vector<colour::ColourValue> colours) const
{
    for (const Change& change : waiting_)
        colours = change(std::move(colours));
    return colours;
}

// The waiting changes made to the list on the disk, under the lock; where another copy
// holds it, tried again from the event loop. Whether they were made.
bool RecentColoursStore::Write(int lockWaitMs)
{
    const QString file = File();
    const QByteArray path = QFile::encodeName(file);
    QLockFile lock(file + QStringLiteral(".lås"));
    if (!QDir().mkpath(Folder()) || (!lock.tryLock(lockWaitMs) && lock.error() != QLockFile::LockFailedError)) {
        KeepInMemory(Changed({}),
                     QStringLiteral("Senaste färger kan inte sparas i %1.").arg(QDir::toNativeSeparators(Folder())));
        return false;
    }
    if (!lock.isLocked()) {
        retry_.start();
        return false;
    }
    const auto read = PlaceOf(path) == Place::Other ? std::nullopt : Read(path);
    if (!read) {
        KeepInMemory(Changed({}),
                     QStringLiteral("Senaste färger sparas inte: %1 är ingen fil som kan läsas, "
                                    "och lämnas som den är.")
                         .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    const auto colours = Changed(*read);
    if (!Replace(path, colours)) {
        KeepInMemory(colours,
                     QStringLiteral("Senaste färger kan inte sparas i %1.").arg(QDir::toNativeSeparators(Folder())));
        return false;
    }
    waiting_.clear();
    sayEachTime_ = false;
    return true;
}

void RecentColoursStore::KeepInMemory(std::vector<colour::ColourValue> colours, const QString& why)
{
    memory_ = std::move(colours);
    why_ = why;
    waiting_.clear();
    if (noteBy_ && (!noted_ || sayEachTime_))
        desktop::ShowNote(noteBy_, why);
    noted_ = true;
    sayEachTime_ = false;
}
