// SPDX-License-Identifier: MIT
// Writes the icon theme's pictures from an icon file, the richest image of each size:
//   FOLDER/16x16/apps/NAME.png, FOLDER/32x32/apps/NAME.png, ...
// The pictures are the icon's own pixels, not drawn again.
// Usage: extract_icons ICON FOLDER NAME
#include <QDir>
#include <QImageReader>
#include <QMap>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: extract_icons ICON FOLDER NAME\n", stderr);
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
        const QString apps = QStringLiteral("%1x%1/apps").arg(size);
        const QString path
            = folder.filePath(apps + QLatin1Char('/') + QString::fromLocal8Bit(argv[3]) + QStringLiteral(".png"));
        if (!folder.mkpath(apps) || !image.convertToFormat(QImage::Format_ARGB32).save(path)) {
            std::fprintf(stderr, "extract_icons: could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
