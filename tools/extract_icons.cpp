// SPDX-License-Identifier: MIT
// Writes the richest image of each size in an icon file as a PNG picture: FOLDER/16.png,
// FOLDER/32.png, ... The pictures are the icon's own pixels, not drawn again. The windows
// show them, and the icon theme installs them.
// Usage: extract_icons ICON FOLDER
#include <QDir>
#include <QImageReader>
#include <QMap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: extract_icons ICON FOLDER\n", stderr);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    QMap<int, QImage> richest;
    do {
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "extract_icons: %s\n", qPrintable(reader.errorString()));
            return 1;
        }
        QImage& kept = richest[image.width()];
        if (kept.isNull() || image.depth() >= kept.depth())
            kept = image;
    } while (reader.jumpToNextImage());

    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (auto [size, image] : richest.asKeyValueRange()) {
        const QString path = folder.filePath(QStringLiteral("%1.png").arg(size));
        if (!folder.mkpath(QStringLiteral(".")) || !image.convertToFormat(QImage::Format_ARGB32).save(path)) {
            std::fprintf(stderr, "extract_icons: could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
