// SPDX-License-Identifier: MIT
#include "list_file.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace list_file {

namespace {

// Keeps writing until every byte is out, since write may take only part. An interrupted call is
// retried, and any other error gives false.
bool WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (wrote < 0 && errno != EINTR)
            return false;
        // An EINTR result of -1 adds nothing, so the same offset is tried again.
        written += std::max<ssize_t>(wrote, 0);
    }
    return true;
}

}  // namespace

// lstat does not follow a link, so a link even to a file counts as Other. A missing path is
// Nothing, and any other stat error is Other.
Place PlaceOf(const QByteArray& path)
{
    struct stat status = {};
    if (lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Place::Nothing : Place::Other;
    return S_ISREG(status.st_mode) ? Place::File : Place::Other;
}

// False where lstat fails, for instance when nothing is there.
bool ReadOnly(const QByteArray& path)
{
    struct stat status = {};
    return lstat(path.constData(), &status) == 0
        && (!(status.st_mode & S_IWUSR) || access(path.constData(), W_OK) != 0);
}

std::optional<std::vector<std::string>> Lines(QByteArray contents)
{
    // Text marked as UTF-16 LE or BE is decoded after its two-byte mark and stored back as UTF-8.
    if (contents.startsWith("\xFF\xFE") || contents.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(contents.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                               QStringDecoder::Flag::Stateless);
        contents = QString(decoder(contents.mid(2))).toUtf8();
    }
    // This runs after decoding, so unmarked UTF-16, whose ASCII characters carry zero bytes, is
    // refused.
    if (contents.contains('\0'))
        return std::nullopt;
    // Each CR becomes LF, so "a\r\nb" splits into "a", "" and "b". A final line end also leaves a
    // trailing empty string.
    contents.replace('\r', '\n');
    std::vector<std::string> lines;
    for (const QByteArray& line : contents.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

std::optional<QByteArray> ReadUpTo(const QByteArray& path, qsizetype most)
{
    // O_NONBLOCK keeps a FIFO from holding the open until a writer comes, and O_NOFOLLOW fails on
    // a link. Only ENOENT gives an empty result.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? std::optional(QByteArray()) : std::nullopt;
    struct stat status = {};
    QByteArray contents(most, Qt::Uninitialized);
    qsizetype got = 0;
    // A pipe, device or folder is never read and gives none.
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
    // Reaching the limit cuts back to the last newline. With most 10 and "ab\ncdefghijkl", the 10
    // bytes read keep "ab\n". With no newline in them, nothing is kept.
    contents.truncate(got == most ? contents.lastIndexOf('\n') + 1 : got);
    return contents;
}

bool Replace(const QByteArray& path, const QByteArray& contents)
{
    // mkostemp fills in the X's and creates the file exclusively beside the target, so rename
    // replaces within one file system.
    QByteArray temporary = path + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // fsync comes before rename so the name only ever points at contents already on the disk.
    const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
    // close is checked too. Any failure removes the temporary and leaves the old file as it was.
    if (close(fd) != 0 || !written || rename(temporary.constData(), path.constData()) != 0) {
        unlink(temporary.constData());
        return false;
    }
    return true;
}

bool SetAsideBrokenLock(const QString& lock)
{
    const QByteArray path = QFile::encodeName(lock);
    struct stat status = {};
    if (lstat(path.constData(), &status) != 0)
        return false;
    if (S_ISREG(status.st_mode)) {
        qint64 pid = 0;
        QString host;
        QString application;
        QLockFile existing(lock);
        const bool young = QDateTime::currentSecsSinceEpoch() - status.st_mtime < 2;
        // Only a file at least two seconds old whose lock information QLockFile cannot parse is
        // removed; a readable lock is left alone.
        return !young && !existing.getLockInfo(&pid, &host, &application) && QFile::remove(lock);
    }
    // The millisecond suffix keeps repeated set-asides from overwriting one another.
    const QByteArray aside = path + ".undanlagt-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    return rename(path.constData(), aside.constData()) == 0;
}

Appended::Appended(const QByteArray& path, qsizetype most)
    : fd_(open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
{
    struct stat status = {};
    // flock waits for other holders. The lock is kept until the destructor closes fd_, and on
    // failure fd_ is -1 with empty contents.
    if (fd_ >= 0 && (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || flock(fd_, LOCK_EX) != 0)) {
        close(fd_);
        fd_ = -1;
    }
    if (fd_ >= 0)
        contents_ = ReadUpTo(path, most).value_or(QByteArray());
}

Appended::~Appended()
{
    if (fd_ >= 0)
        close(fd_);
}

void Appended::Empty()
{
    // Nothing is truncated unless something was read, and nothing is done when the file was never
    // taken.
    if (fd_ >= 0 && !contents_.isEmpty() && ftruncate(fd_, 0) == 0)
        fsync(fd_);
}

bool Appended::Add(const QByteArray& path, const QByteArray& text)
{
    // Retries happen when the write fails or the path no longer names the locked file, up to ten
    // attempts. A failed lock returns false at once.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        struct stat opened = {};
        struct stat there = {};
        const bool locked = flock(fd, LOCK_EX) == 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
        // Matching inodes show the path was not replaced or removed between the open and the lock.
        const bool same = locked && lstat(path.constData(), &there) == 0 && there.st_ino == opened.st_ino;
        const bool written = same && WriteAll(fd, text) && fsync(fd) == 0;
        close(fd);
        if (!locked || written)
            return written;
    }
    return false;
}

}  // namespace list_file
