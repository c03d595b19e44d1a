// SPDX-License-Identifier: MIT
#include "recent_colours_store.h"

#include "colour/colour_forms.h"
#include "colour/recent_colours.h"
#include "desktop/note.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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

// Made read-only by its owner, or not writable by this user.
bool ReadOnly(const QByteArray& path)
{
    struct stat status = {};
    return lstat(path.constData(), &status) == 0
        && (!(status.st_mode & S_IWUSR) || access(path.constData(), W_OK) != 0);
}

// The lines of a list as stored: UTF-8 or, with its byte order mark, UTF-16, its lines
// ended by LF, CR LF or CR; none for a text of another encoding (a NUL in it).
std::optional<std::vector<std::string>> Lines(QByteArray contents)
{
    if (contents.startsWith("\xFF\xFE") || contents.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(contents.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        contents = QString(decoder(contents.mid(2))).toUtf8();
    }
    if (contents.contains('\0'))
        return std::nullopt;
    contents.replace('\r', '\n');
    std::vector<std::string> lines;
    for (const QByteArray& line : contents.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

// A regular file's contents up to the limit, cut at its last whole line where it goes on;
// none where it cannot be read. Opened without following a link and without waiting on a
// pipe.
std::optional<QByteArray> ReadUpTo(const QByteArray& path, qsizetype most)
{
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(QByteArray()) : std::nullopt;
    struct stat status = {};
    QByteArray contents(most, Qt::Uninitialized);
    qsizetype got = 0;
    bool whole = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    while (whole && got < most) {
        const ssize_t read = ::read(fd, contents.data() + got, static_cast<std::size_t>(most - got));
        if (read == 0)
            break;
        if (read < 0 && errno != EINTR)
            whole = false;
        got += std::max<ssize_t>(read, 0);
    }
    close(fd);
    if (!whole)
        return std::nullopt;
    contents.truncate(got == most ? contents.lastIndexOf('\n') + 1 : got);
    return contents;
}

// The list, or none where it cannot be read.
std::optional<std::vector<colour::ColourValue>> Read(const QByteArray& path)
{
    const auto contents = ReadUpTo(path, kMostRead);
    const auto lines = contents ? Lines(*contents) : std::nullopt;
    if (!lines)
        return std::nullopt;
    return colour::RecentFromTexts(*lines);
}

// The changes kept for the next run, a line each: a code for a colour added, "-" for the
// list emptied, oldest first.
QByteArray PendingText(const std::vector<std::optional<colour::ColourValue>>& changes)
{
    QByteArray text;
    for (const auto& change : changes)
        text += change ? QByteArray::fromStdString(colour::FormText(colour::ColourForm::Code, *change)) + '\n'
                       : QByteArray("-\n");
    return text;
}

std::vector<std::optional<colour::ColourValue>> PendingChanges(const QByteArray& text)
{
    std::vector<std::optional<colour::ColourValue>> changes;
    for (const QByteArray& line : text.split('\n')) {
        if (line == "-")
            changes.emplace_back(std::nullopt);
        else if (const auto channels = colour::ChannelsFromCode(line.toStdString()))
            changes.emplace_back(colour::ColourOf(*channels));
    }
    return changes;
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

QByteArray PendingPath()
{
    return QFile::encodeName(RecentColoursStore::File() + QStringLiteral(".väntande"));
}

// The changes kept for the next run, read under a lock of the file's own that a run adding
// to it takes too; the file is emptied by Taken() once they are in the list.
class PendingChangesFile
{
public:
    PendingChangesFile()
        : fd_(open(PendingPath().constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat status = {};
        if (fd_ >= 0 && (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || flock(fd_, LOCK_EX) != 0)) {
            close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0)
            changes_ = PendingChanges(ReadUpTo(PendingPath(), kMostRead).value_or(QByteArray()));
    }
    ~PendingChangesFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    PendingChangesFile(const PendingChangesFile&) = delete;
    PendingChangesFile& operator=(const PendingChangesFile&) = delete;

    const std::vector<std::optional<colour::ColourValue>>& Changes() const { return changes_; }

    void Taken()
    {
        if (fd_ >= 0 && !changes_.empty() && ftruncate(fd_, 0) == 0)
            fsync(fd_);
    }

private:
    int fd_;
    std::vector<std::optional<colour::ColourValue>> changes_;
};

// Added to the end of the file under its lock, into the file that stands at its path.
bool AddPending(const QByteArray& text)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = open(PendingPath().constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        struct stat opened = {};
        struct stat there = {};
        const bool locked = flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
        const bool same = locked && lstat(PendingPath().constData(), &there) == 0 && there.st_ino == opened.st_ino;
        const bool written = same && WriteAll(fd, text) && fsync(fd) == 0;
        close(fd);
        if (!locked || written)
            return written;
    }
    return false;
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
        AddPending(PendingText(waiting_));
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
    const auto pending = PendingChanges(ReadUpTo(PendingPath(), kMostRead).value_or(QByteArray()));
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
        KeepInMemory(Changed({}),
                     QStringLiteral("Senaste färger kan inte sparas i %1.").arg(QDir::toNativeSeparators(Folder())));
        return false;
    }
    if (!lock.isLocked()) {
        retry_.start();
        return false;
    }
    PendingChangesFile pending;
    const Place place = PlaceOf(path);
    const auto read = place == Place::Other ? std::nullopt : Read(path);
    if (!read) {
        KeepInMemory(Changed(WithChanges({}, pending.Changes())),
                     QStringLiteral("Senaste färger sparas inte: %1 är ingen fil som kan läsas, "
                                    "och lämnas som den är.")
                         .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    const auto colours = Changed(WithChanges(*read, pending.Changes()));
    if (place == Place::File && ReadOnly(path)) {
        KeepInMemory(colours,
                     QStringLiteral("Senaste färger sparas inte: %1 är skrivskyddad och lämnas som den är.")
                         .arg(QDir::toNativeSeparators(file)));
        return false;
    }
    if (!Replace(path, colours)) {
        KeepInMemory(colours,
                     QStringLiteral("Senaste färger kan inte sparas i %1.").arg(QDir::toNativeSeparators(Folder())));
        return false;
    }
    pending.Taken();
    waiting_.clear();
    sayEachTime_ = false;
    return true;
}

// A lock that cannot be one, which QLockFile would wait on for good (a folder, a link) or
// until it is old (a file of no lock's form), is set aside: a file is removed, as QLockFile
// removes a stale lock; anything else is moved beside it, for the user to look at. A lock
// file just made may not be written yet: it is left for two seconds.
void RecentColoursStore::SetAsideBrokenLock(const QString& lock)
{
    const QByteArray path = QFile::encodeName(lock);
    struct stat status = {};
    if (lstat(path.constData(), &status) != 0)
        return;
    if (S_ISREG(status.st_mode)) {
        qint64 pid = 0;
        QString host;
        QString application;
        QLockFile existing(lock);
        const bool young = QDateTime::currentSecsSinceEpoch() - status.st_mtime < 2;
        if (young || existing.getLockInfo(&pid, &host, &application) || !QFile::remove(lock))
            return;
    } else {
        const QByteArray aside = path + ".undanlagt-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
        if (rename(path.constData(), aside.constData()) != 0)
            return;
    }
    Note(QStringLiteral("Låset %1 var inget lås och har lagts undan.").arg(QDir::toNativeSeparators(lock)));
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
