// SPDX-License-Identifier: MIT
// Writes the program's artwork into a folder (resources/ in the repository):
//   kromalo.ico   the star icon, 16, 32 and 48 pixels, each in 16 and 256 colours
//   globe.ico     the about window's globe, 32 and 16 pixels in 16 colours
//   portrait.jpg  the about window's portrait, 42 x 55 greys, JFIF at 300 dpi
// The same program writes the same bytes every time.
// Usage: draw_artwork FOLDER
#include "ico.h"
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <cstdio>

namespace {

using namespace artwork;

bool Write(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()))
        == static_cast<qint64>(bytes.size());
}

// 16 colours are drawn crisp, one sample a pixel; 256 colours are smoothed.
IconImage IconOf(const Shader& shader, int size, int bitsPerPixel)
{
    const int samples = bitsPerPixel == 4 ? 1 : 4;
    return Quantised(Render(size, samples, shader), size, bitsPerPixel);
}

std::vector<std::uint8_t> StarIcon()
{
    std::vector<IconImage> images;
    for (const int size : {16, 32, 48})
        for (const int bits : {4, 8})
            images.push_back(IconOf(Star(size), size, bits));
    return IconFile(images);
}

std::vector<std::uint8_t> GlobeIcon()
{
    return IconFile({IconOf(Globe(32, false), 32, 4), IconOf(Globe(16, true), 16, 4)});
}

bool WritePortrait(const QString& path)
{
    constexpr int kWidth = 42;
    constexpr int kHeight = 55;
    // Rendered on a square and cut to the picture's proportions.
    const std::vector<Pixel> square
        = Render(kHeight, 4, [](double x, double y) { return Portrait()(x * kHeight / kWidth, y); });
    QImage image(kWidth, kHeight, QImage::Format_Grayscale8);
    const int left = (kHeight - kWidth) / 2;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.scanLine(y)[x]
                = static_cast<uchar>(std::lround(square[static_cast<std::size_t>(y * kHeight + x + left)].colour.r));
    image.setDotsPerMeterX(11811);  // 300 dots per inch
    image.setDotsPerMeterY(11811);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(image);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: draw_artwork FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool written = Write(folder.filePath(QStringLiteral("kromalo.ico")), StarIcon())
        && Write(folder.filePath(QStringLiteral("globe.ico")), GlobeIcon())
        && WritePortrait(folder.filePath(QStringLiteral("portrait.jpg")));
    if (!written) {
        std::fprintf(stderr, "draw_artwork: could not write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
