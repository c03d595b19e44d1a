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
/// what cannot be a lock or a list set aside, and a file of lines that a run adds to under a
/// lock of its own.
namespace list_file {

/// The file of that name in the program's folder of the user's configuration, under
/// $XDG_CONFIG_HOME or else ~/.config.
QString ConfigurationFile(const QString& name);

/// What stands at a path.
enum class Place { Nothing, File, Other };
Place PlaceOf(const QByteArray& path);

/// Made read-only by its owner, or not writable by this user.
bool ReadOnly(const QByteArray& path);

/// Which lines a file longer than the reader takes gives: its first (a list kept newest
/// first) or its last (a file that entries are added to the end of).
enum class Keep { First, Last };

/// A regular file's lines, at most that many bytes of them and only whole lines: UTF-8, with
/// or without its byte order mark, or UTF-16 with it, ended by LF, CR LF or CR. None where
/// it is not a regular file or cannot be read, and for a text of another encoding (a NUL
/// in it); no lines where there is no file. Opened without following a link and without
/// waiting on a pipe.
std::optional<std::vector<std::string>> ReadLines(const QByteArray& path, qsizetype most, Keep keep);

/// A new file of its own with these lines, all of it on the disk, and only then in the
/// path's place; on any failure what stood there stays as it was. While it is written the
/// new file is locked, so that another run can tell it from one that a run killed as it
/// wrote left behind.
bool Replace(const QByteArray& path, const std::vector<std::string>& lines);

/// The files that Replace made for that path and a run left behind as it was killed: each
/// that no process holds and that is a few seconds old is removed.
void RemoveLeftBehind(const QByteArray& path);

/// Whatever stands at the path moved beside it ("….undanlagt-<time>"), for the user to look
/// at; whether it was.
bool SetAside(const QByteArray& path);

/// A lock that cannot be one, which QLockFile would wait on for good (a folder, a link) or
/// until it is old (a file of no lock's form), set aside: a file is removed, as QLockFile
/// removes a stale lock; anything else is moved beside it. A lock file just made may not be
/// written yet: it is left for two seconds. Whether it was set aside.
bool SetAsideBrokenLock(const QString& lock);

/// A file that runs add lines to and a later run takes and empties, each under a lock of the
/// file's own. Nothing of it waits for long: a lock that another process keeps is given up
/// after a moment.
class Appended
{
public:
    /// Taken: locked, and its last lines read (at most that many bytes), if it is a file.
    Appended(const QByteArray& path, qsizetype most);
    ~Appended();
    Appended(const Appended&) = delete;
    Appended& operator=(const Appended&) = delete;

    /// Its lines as it was taken, oldest first.
    const std::vector<std::string>& Lines() const { return lines_; }

    /// Emptied, once what it held is kept elsewhere.
    void Empty();

    /// Lines added to the end of the file that stands at the path, each of its own, under
    /// its lock; what stands there that is no file of its own is set aside first. A file in
    /// another form than its own (another encoding or line end, no end to its last line,
    /// longer than that many bytes) is written anew in its own, its last lines kept. Whether
    /// they were added.
    static bool Add(const QByteArray& path, const std::vector<std::string>& lines, qsizetype most);

private:
    int fd_;
    std::vector<std::string> lines_;
};

}  // namespace list_file
