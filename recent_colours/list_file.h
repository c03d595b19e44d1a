// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

/// The mechanics of a short list kept a line an entry in a file of the user's, apart from
/// what the entries mean: what stands at its path, its lines read so that no file can make
/// the reader wait or fill the memory, the whole file replaced only by one all on the disk,
/// a lock of QLockFile's that cannot be one set aside, and a file of lines that a run adds to
/// under a lock of its own.
namespace list_file {

/// What stands at a path.
enum class Place { Nothing, File, Other };
Place PlaceOf(const QByteArray& path);

/// Made read-only by its owner, or not writable by this user.
bool ReadOnly(const QByteArray& path);

/// The lines of a text as stored: UTF-8 or, with its byte order mark, UTF-16, its lines
/// ended by LF, CR LF or CR; none for a text of another encoding (a NUL in it).
std::optional<std::vector<std::string>> Lines(QByteArray contents);

/// A regular file's contents up to that many bytes, cut at its last whole line where it goes
/// on; empty where there is none; none where it cannot be read. Opened without following a
/// link and without waiting on a pipe.
std::optional<QByteArray> ReadUpTo(const QByteArray& path, qsizetype most);

/// A new file of its own with these contents, all of it on the disk, and only then in the
/// path's place; on any failure what stood there stays as it was.
bool Replace(const QByteArray& path, const QByteArray& contents);

/// A lock that cannot be one, which QLockFile would wait on for good (a folder, a link) or
/// until it is old (a file of no lock's form), set aside: a file is removed, as QLockFile
/// removes a stale lock; anything else is moved beside it, for the user to look at. A lock
/// file just made may not be written yet: it is left for two seconds. Whether it was set
/// aside.
bool SetAsideBrokenLock(const QString& lock);

/// A file that runs add lines to and a later run takes and empties, each under a lock of the
/// file's own.
class Appended
{
public:
    /// Taken: locked and read, if it is a file.
    explicit Appended(const QByteArray& path, qsizetype most);
    ~Appended();
    Appended(const Appended&) = delete;
    Appended& operator=(const Appended&) = delete;

    /// What it held as it was taken.
    const QByteArray& Contents() const { return contents_; }

    /// Emptied, once what it held is kept elsewhere.
    void Empty();

    /// Added to the end of the file that stands at the path, under its lock; whether it was.
    static bool Add(const QByteArray& path, const QByteArray& text);

private:
    int fd_;
    QByteArray contents_;
};

}  // namespace list_file
