// SPDX-License-Identifier: MIT
#include "recent_colours_store.h"

#include "colour/colour_forms.h"
#include "colour/recent_colours.h"
#include "frame/note.h"

#include <QDir>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Twelve codes take 84 bytes; a file edited into something far larger is read this far.
constexpr qint64 kMostRead = 64 * 1024;

// Waiting longer than this for another copy of the program means that copy is stuck; its
// colour may then be lost, but this one is kept.
constexpr int kLockWaitMs = 2000;

std::vector<colour::ColourValue> Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> lines;
    for (const QByteArray& line : file.read(kMostRead).split('\n'))
        lines.push_back(line.toStdString());
    return colour::RecentFromTexts(lines);
}

// A new file takes the old one's place whole, or not at all (a full disk, a folder that
// cannot be written).
bool Write(const QString& path, const std::vector<colour::ColourValue>& colours)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray codes;
    for (const colour::ColourValue colour : colours)
        codes += QByteArray::fromStdString(colour::FormText(colour::ColourForm::Code, colour) + '\n');
    if (file.write(codes) != codes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

RecentColoursStore::RecentColoursStore(QWidget* noteBy)
    : noteBy_(noteBy)
{
}

QString RecentColoursStore::File()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("senaste-färger"));
}

std::vector<colour::ColourValue> RecentColoursStore::Colours() const
{
    return Read(File());
}

void RecentColoursStore::Add(colour::ColourValue colour)
{
    const bool kept = Update(
        [colour](std::vector<colour::ColourValue> recent) { return colour::WithRecent(std::move(recent), colour); });
    if (!kept && !noted_)
        NoteNotKept();
}

void RecentColoursStore::Clear()
{
    if (!Update([](const std::vector<colour::ColourValue>&) { return std::vector<colour::ColourValue>{}; }))
        NoteNotKept();
}

bool RecentColoursStore::Update(const Change& change)
{
    // Another copy of the program must not write between this read and this write.
    const QString path = File();
    QDir().mkpath(QFileInfo(path).path());
    QLockFile lock(path + QStringLiteral(".lås"));
    lock.tryLock(kLockWaitMs);
    return Write(path, change(Read(path)));
}

void RecentColoursStore::NoteNotKept()
{
    if (!noteBy_)
        return;
    noted_ = true;
    frame::ShowNote(noteBy_, QStringLiteral("Senaste färger kan inte sparas i %1.")
                                 .arg(QDir::toNativeSeparators(QFileInfo(File()).path())));
}
