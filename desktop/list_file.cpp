// SPDX-License-Identifier: MIT
#include "list_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace list_file {

namespace {

// A lock just taken, or a file just made, may not be written yet.
constexpr qint64 kYoungSeconds = 2;

// How long a lock that another process keeps is tried for, in steps of 10 ms.
constexpr int kLockTries = 50;

// write may take fewer bytes than offered, so it is called until all are written. An interrupted
// call returns -1 with EINTR, and max turns that into zero bytes before it is tried again.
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

// Up to that many bytes from that offset; fewer at the file's end; none where it cannot be
// read.
std::optional<QByteArray> ReadAt(int fd, qsizetype from, qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < length) {
        const ssize_t read
            = pread(fd, bytes.data() + got, static_cast<std::size_t>(length - got), static_cast<off_t>(from + got));
        if (read == 0)
            break;
        // An interrupted pread is tried again; max keeps its -1 out of got.
        if (read < 0 && errno != EINTR)
            return std::nullopt;
        got += std::max<ssize_t>(read, 0);
    }
    bytes.truncate(got);
    return bytes;
}

// Tries a non-blocking lock every 10 ms, 50 times, so it gives up after about half a second. Any
// error other than busy or interrupted gives up at once.
bool LockWithin(int fd)
{
    for (int tries = 0; tries < kLockTries; ++tries) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        usleep(10'000);
    }
    return false;
}

// A file's lines, and whether it is in the form that this program writes: UTF-8 without a
// byte order mark, each line ended by LF, and whole within the bound.
struct Read
{
    std::vector<std::string> lines;
    bool plain = false;
};

// The first three bytes are read for a byte order mark. Then at most most bytes are read from just
// past the mark or from the end, UTF-16 is turned into UTF-8, line ends become LF, a line cut at
// the edge is dropped, and the text is split.
std::optional<Read> ReadFrom(int fd, qsizetype most, Keep keep)
{
    struct stat status = {};
    // fstat on the descriptor checks the file being read, not whatever the path names by now.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const auto size = static_cast<qsizetype>(status.st_size);
    const auto head = ReadAt(fd, 0, std::min<qsizetype>(3, size));
    if (!head)
        return std::nullopt;
    const bool littleEndian = head->startsWith("\xFF\xFE");
    const bool utf16 = littleEndian || head->startsWith("\xFE\xFF");
    const qsizetype mark = utf16 ? 2 : head->startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Example: size 1000, mark 3, most 500. The file is cut; Keep::Last reads from 500 and
    // Keep::First from 3, each 500 bytes.
    const bool cut = size - mark > most;
    qsizetype from = cut && keep == Keep::Last ? size - most : mark;
    // Example: mark 2, from 501. The distance 499 is odd, so from becomes 502 and decoding starts
    // on a code unit.
    if (utf16 && (from - mark) % 2 != 0)
        ++from;  // a whole character
    const auto bytes = ReadAt(fd, from, std::min(most, size - from));
    if (!bytes)
        return std::nullopt;
    QByteArray text = *bytes;
    if (utf16) {
        QStringDecoder decoder(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        text = QString(decoder(text)).toUtf8();
    }
    // Checked after decoding, so the zero bytes inside UTF-16 characters do not count as NULs.
    if (text.contains('\0'))
        return std::nullopt;
    // Worked out before line ends are rewritten, because after that a CR could no longer be seen.
    const bool plain = !cut && mark == 0 && !text.contains('\r') && (text.isEmpty() || text.endsWith('\n'));
    // CR LF is replaced before a lone CR. In the other order each pair would become two LFs, with
    // an empty line between.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    // Only whole lines: a text cut where no line ends has none.
    if (cut && keep == Keep::First)
        text.truncate(text.lastIndexOf('\n') + 1);
    else if (cut)
        text = text.indexOf('\n') < 0 ? QByteArray() : text.mid(text.indexOf('\n') + 1);
    Read read{{}, plain};
    for (const QByteArray& line : text.split('\n'))
        read.lines.push_back(line.toStdString());
    // An empty text splits into one empty piece, so it gives no lines rather than one empty line.
    if (text.isEmpty() || text.endsWith('\n'))
        read.lines.pop_back();  // what follows the last line's end
    return read;
}

// Every line is ended by LF, the last one too, which is the form ReadFrom counts as plain.
QByteArray Joined(const std::vector<std::string>& lines)
{
    QByteArray text;
    for (const std::string& line : lines)
        text += QByteArray::fromStdString(line) + '\n';
    return text;
}

}  // namespace

QString ConfigurationFile(const QString& name)
{
    // A relative base folder means nothing, as the XDG base-directory rules say.
    QString configuration = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(configuration))
        configuration = QDir::homePath() + QStringLiteral("/.config");
    return QDir(configuration).filePath(QCoreApplication::applicationName() + u'/' + name);
}

Place PlaceOf(const QByteArray& path)
{
    struct stat status = {};
    // lstat does not follow a link, so a link is Other. Any error but a missing path is Other too.
    if (lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Place::Nothing : Place::Other;
    return S_ISREG(status.st_mode) ? Place::File : Place::Other;
}

// A path that cannot be examined, a missing one among them, does not count as read-only.
bool ReadOnly(const QByteArray& path)
{
    struct stat status = {};
    return lstat(path.constData(), &status) == 0
        && (!(status.st_mode & S_IWUSR) || access(path.constData(), W_OK) != 0);
}

std::optional<std::vector<std::string>> ReadLines(const QByteArray& path, qsizetype most, Keep keep)
{
    // O_NONBLOCK keeps a pipe from blocking the open. O_NOFOLLOW makes a link fail, so it gives
    // none rather than its target's lines. A missing file gives an empty list.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(std::vector<std::string>{}) : std::nullopt;
    auto read = ReadFrom(fd, most, keep);
    close(fd);
    if (!read)
        return std::nullopt;
    return std::move(read->lines);
}

bool Replace(const QByteArray& path, const std::vector<std::string>& lines)
{
    // The new file goes in the same folder as the path, so the rename that follows replaces the
    // path in one step.
    QByteArray temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // The lock is held until the close below, so RemoveLeftBehind's non-blocking lock fails on a
    // file still being written. fsync puts the contents on the disk before the file takes the
    // path's place.
    const bool written = flock(fd, LOCK_EX) == 0 && WriteAll(fd, Joined(lines)) && fsync(fd) == 0;
    if (close(fd) != 0 || !written || rename(temporary.constData(), path.constData()) != 0) {
        unlink(temporary.constData());
        return false;
    }
    return true;
}

void RemoveLeftBehind(const QByteArray& path)
{
    const QFileInfo list(QFile::decodeName(path));
    const QDir folder = list.dir();
    const QString name = list.fileName() + QStringLiteral(".");
    // The pattern takes any six characters; the check below keeps only ASCII letters and digits.
    for (const QString& entry : folder.entryList({name + QStringLiteral("??????")}, QDir::Files | QDir::Hidden)) {
        // mkostemp's six letters and digits.
        if (!std::ranges::all_of(entry.mid(name.size()),
                                 [](QChar c) { return c.isDigit() || (c.isLetter() && c.unicode() < 128); }))
            continue;
        const QByteArray left = QFile::encodeName(folder.filePath(entry));
        const int fd = open(left.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status = {};
        // Removed only when it is a regular file, at least kYoungSeconds old by its modification
        // time, and its lock can be taken at once. The close below lets the lock go.
        if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
            && QDateTime::currentSecsSinceEpoch() - status.st_mtime >= kYoungSeconds
            && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(left.constData());
        close(fd);
    }
}

bool SetAside(const QByteArray& path)
{
    // The millisecond time in the name keeps set-asides made at different moments apart.
    const QByteArray aside = path + ".undanlagt-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    return rename(path.constData(), aside.constData()) == 0;
}

bool SetAsideBrokenLock(const QString& lock)
{
    const QByteArray path = QFile::encodeName(lock);
    struct stat status = {};
    if (lstat(path.constData(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode))
        return SetAside(path);
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile existing(lock);
    // A regular file is removed only when it is old enough and QLockFile cannot read a lock's
    // details from it.
    const bool young = QDateTime::currentSecsSinceEpoch() - status.st_mtime < kYoungSeconds;
    return !young && !existing.getLockInfo(&pid, &host, &application) && QFile::remove(lock);
}

// fd_ ends as -1 when nothing is there, it is no regular file, or its lock is not taken within the
// wait. lines_ then stays empty. Otherwise the lock is held until the destructor closes fd_.
Appended::Appended(const QByteArray& path, qsizetype most)
    : fd_(open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
{
    struct stat status = {};
    if (fd_ >= 0 && (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || !LockWithin(fd_))) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0)
        lines_ = ReadFrom(fd_, most, Keep::Last).value_or(Read{}).lines;
}

Appended::~Appended()
{
    if (fd_ >= 0)
        close(fd_);
}

// Truncates only when something is there and only while the constructor's lock is held; fsync puts
// the emptiness on the disk.
void Appended::Empty()
{
    struct stat status = {};
    if (fd_ >= 0 && fstat(fd_, &status) == 0 && status.st_size > 0 && ftruncate(fd_, 0) == 0)
        fsync(fd_);
}

// Up to ten tries. Something set aside, or a path that another run replaced between the open and
// the lock, leads to another try.
bool Appended::Add(const QByteArray& path, const std::vector<std::string>& lines, qsizetype most)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = open(path.constData(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat opened = {};
        const bool file = fd >= 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == getuid();
        if (!file) {
            // A link, a folder, a pipe, another user's file: set aside, and a file made anew.
            const bool other = fd >= 0 || errno == ELOOP || errno == EISDIR || errno == ENXIO;
            if (fd >= 0)
                close(fd);
            if (other && SetAside(path))
                continue;
            return false;
        }
        struct stat there = {};
        const bool locked = LockWithin(fd);
        // Comparing inodes shows whether the locked file still stands at the path. If another run
        // renamed it meanwhile, the loop opens the new one.
        const bool same = locked && lstat(path.constData(), &there) == 0 && there.st_ino == opened.st_ino;
        bool written = false;
        if (same) {
            // In its own form it is added to; in any other it is written anew, its last lines kept.
            const auto read = ReadFrom(fd, most, Keep::Last);
            const bool plain = read && read->plain;
            const QByteArray text
                = plain ? Joined(lines) : Joined(read ? read->lines : std::vector<std::string>{}) + Joined(lines);
            // In the plain form O_APPEND adds the new lines after the old ones. Otherwise the file
            // is emptied and written whole. Example: "ABCDEF" with no LF becomes
            // "ABCDEF\n102030\n".
            written = (plain || ftruncate(fd, 0) == 0) && WriteAll(fd, text) && fsync(fd) == 0;
        }
        close(fd);
        // A lock not taken gives up at once. A replaced path or a failed write tries again.
        if (!locked || written)
            return written;
    }
    return false;
}

}  // namespace list_file
