// SPDX-License-Identifier: MIT
#include "portal_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

#include <unistd.h>

namespace eyedropper {

namespace {

// A file's time may be kept more coarsely than the clock's.
constexpr int kClockSlackSeconds = 2;

}  // namespace

std::optional<QImage> TakePortalPicture(const QVariantMap& results, const QDateTime& asked)
{
    // The portal names a file by its whole path; a relative one would be the program's own.
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile() || !uri.host().isEmpty() || !QDir::isAbsolutePath(uri.toLocalFile()))
        return std::nullopt;
    // Another program names the file, and it is deleted: never one the user had before, nor
    // one behind a link, nor a pipe or device that could hold the read for good.
    const QFileInfo file(uri.toLocalFile());
    if (file.isSymLink() || !file.isFile() || file.ownerId() != getuid()
        || file.lastModified().addSecs(kClockSlackSeconds) < asked)
        return std::nullopt;
    QImageReader reader(file.filePath());
    const QImage picture = reader.read();
    QFile::remove(file.filePath());
    if (picture.isNull())
        return std::nullopt;
    return picture;
}

}  // namespace eyedropper
