// SPDX-License-Identifier: MIT
// The committed artwork, read back byte by byte: the icons' directories, bitmap headers,
// colour tables and masks, the portrait's JPEG markers; and the generator that wrote them.
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// RESOURCES_DIR is a path string fixed at build time; every lookup joins it to a file name with a
// '/'.
const QString kResources = QStringLiteral(RESOURCES_DIR);

// Returns an empty array when the file cannot be opened, so a missing resource shows up as a
// mismatch rather than an open error.
QByteArray Read(const QString& name)
{
    QFile file(kResources + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned U8(const QByteArray& bytes, qsizetype at)
{
    // The cast through unsigned char keeps bytes above 0x7F as 128 to 255 instead of
    // sign-extending them.
    return static_cast<unsigned char>(bytes.at(at));
}

unsigned U16(const QByteArray& bytes, qsizetype at)
{
    // Little-endian: the byte at `at` is the low half, so bytes 28 00 read as 40.
    return U8(bytes, at) | U8(bytes, at + 1) << 8;
}

unsigned U32(const QByteArray& bytes, qsizetype at)
{
    // Two little-endian halves, low half first.
    return U16(bytes, at) | U16(bytes, at + 2) << 16;
}

unsigned BigU16(const QByteArray& bytes, qsizetype at)
{
    // Big-endian, the order JPEG uses for markers and segment lengths: bytes FF D8 read as 0xFFD8.
    return U8(bytes, at) << 8 | U8(bytes, at + 1);
}

// One image of an ICO file, as its directory entry and its bitmap describe it.
struct IconImage
{
    // The fields follow the 16-byte directory entry in order: width, height, colour count, planes,
    // bit count, byte size of the image data and its offset from the start of the file.
    unsigned width, height, colours, planes, bits, bytes, offset;

    // Each row is padded to a multiple of 4 bytes: a 1-bit mask row for width 48 is (48+31)/32*4 =
    // 8 bytes.
    unsigned MaskRow() const { return (width + 31) / 32 * 4; }
    // At 4 bits, width 16 gives 64 bits, so (64+31)/32*4 = 8 bytes.
    unsigned ColourRow() const { return (width * bits + 31) / 32 * 4; }
    // 2^bits palette entries of 4 bytes each: 64 bytes at 4 bits, 1024 at 8 bits.
    unsigned PaletteSize() const { return 4u << bits; }

    // Rows are stored from the bottom up.
    bool Transparent(const QByteArray& file, unsigned x, unsigned y) const
    {
        // The mask starts after the 40-byte header, the palette and all the colour rows; a set bit
        // marks a transparent pixel.
        const unsigned mask = offset + 40 + PaletteSize() + height * ColourRow();
        // Bit 7 is the leftmost pixel of each byte: x = 9 reads byte 1 under bit 0x40.
        return U8(file, mask + (height - 1 - y) * MaskRow() + x / 8) & (0x80 >> (x % 8));
    }
    unsigned Index(const QByteArray& file, unsigned x, unsigned y) const
    {
        const unsigned row = offset + 40 + PaletteSize() + (height - 1 - y) * ColourRow();
        // At 4 bits each byte holds two pixels with the even x in the high nibble: x = 3 is the
        // low nibble of byte 1. Any depth other than 8 is read this way.
        return bits == 8 ? U8(file, row + x) : (U8(file, row + x / 2) >> (x % 2 ? 0 : 4)) & 0x0F;
    }
    QColor Colour(const QByteArray& file, unsigned x, unsigned y) const
    {
        // Palette entries are stored blue, green, red, reserved, hence the reversed byte order
        // below.
        const unsigned entry = offset + 40 + 4 * Index(file, x, y);
        return QColor(static_cast<int>(U8(file, entry + 2)), static_cast<int>(U8(file, entry + 1)),
                      static_cast<int>(U8(file, entry)));
    }
};

// The header holds a reserved word, the type and, at offset 4, the image count; the 16-byte
// entries follow from offset 6.
QList<IconImage> Directory(const QByteArray& file)
{
    QList<IconImage> images;
    for (unsigned i = 0; i < U16(file, 4); ++i) {
        const qsizetype entry = 6 + 16 * i;
        // A zero width or height byte stands for 256.
        images << IconImage{U8(file, entry) ? U8(file, entry) : 256,
                            U8(file, entry + 1) ? U8(file, entry + 1) : 256,
                            U8(file, entry + 2),
                            U16(file, entry + 4),
                            U16(file, entry + 6),
                            U32(file, entry + 8),
                            U32(file, entry + 12)};
    }
    return images;
}

// The palette that CheckBitmaps requires, entry by entry, in every 4-bit image.
const QList<QColor> kStandard16{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

}  // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

    void CheckBitmaps(const QByteArray& file, const QList<IconImage>& images)
    {
        QCOMPARE(U16(file, 0), 0u);
        QCOMPARE(U16(file, 2), 1u);  // an icon, not a cursor
        // The first image's data must sit right after the directory, and each later one right
        // after the one before it, in directory order. The file must end exactly at the last
        // image.
        unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
        for (const IconImage& image : images) {
            QCOMPARE(image.offset, offset);
            QCOMPARE(image.planes, 1u);
            // The colour count is 16 for 4-bit images and 0 for any other depth.
            QCOMPARE(image.colours, image.bits == 4 ? 16u : 0u);
            // For 16 pixels at 4 bits this is 40 + 64 + 16*(8+4) = 296; at 8 bits it is 40 + 1024
            // + 16*(16+4) = 1384, as the expected table has.
            QCOMPARE(image.bytes, 40 + image.PaletteSize() + image.height * (image.ColourRow() + image.MaskRow()));
            QCOMPARE(U32(file, offset), 40u);
            QCOMPARE(U32(file, offset + 4), image.width);
            // The bitmap height covers both the colour rows and the mask rows, so it is twice the
            // directory height.
            QCOMPARE(U32(file, offset + 8), 2 * image.height);
            QCOMPARE(U16(file, offset + 12), 1u);
            QCOMPARE(U16(file, offset + 14), image.bits);
            QCOMPARE(U32(file, offset + 16), 0u);  // uncompressed
            if (image.bits == 4)
                for (unsigned i = 0; i < 16; ++i)
                    QCOMPARE(QColor(static_cast<int>(U8(file, offset + 40 + 4 * i + 2)),
                                    static_cast<int>(U8(file, offset + 40 + 4 * i + 1)),
                                    static_cast<int>(U8(file, offset + 40 + 4 * i))),
                             kStandard16[i]);
            offset += image.bytes;
        }
        QCOMPARE(static_cast<unsigned>(file.size()), offset);
    }

private Q_SLOTS:
    void starIcon()
    {
        const QByteArray file = Read(QStringLiteral("kromalo.ico"));
        const QList<IconImage> images = Directory(file);
        // Each row gives the side length, the bit count and the byte size, in directory order.
        const QList<QList<unsigned>> expected{{16, 4, 296},  {16, 8, 1384}, {32, 4, 744},
                                              {32, 8, 2216}, {48, 4, 1640}, {48, 8, 3752}};
        QCOMPARE(images.size(), expected.size());
        for (qsizetype i = 0; i < images.size(); ++i) {
            QCOMPARE(images[i].width, expected[i][0]);
            QCOMPARE(images[i].height, expected[i][0]);
            QCOMPARE(images[i].bits, expected[i][1]);
            QCOMPARE(images[i].bytes, expected[i][2]);
        }
        CheckBitmaps(file, images);
        for (const IconImage& image : images) {
            // The same bound serves for y because each image was just checked to be square.
            const unsigned last = image.width - 1;
            // Transparent around the star, and black beneath the mask there; the centre is
            // the yellow ball.
            for (const auto& [x, y] : {std::pair{0u, 0u}, {last, 0u}, {0u, last}, {last, last}}) {
                QVERIFY(image.Transparent(file, x, y));
                // Under the mask the corners hold palette index 0, which is black in the 4-bit
                // palette.
                QCOMPARE(image.Index(file, x, y), 0u);
            }
            QVERIFY(!image.Transparent(file, image.width / 2, image.height / 2));
            QVERIFY(!image.Transparent(file, image.width / 2, 1));  // the top point
            // This is the pixel just up and left of the midpoint, for example (7, 7) at 16 pixels.
            const QColor centre = image.Colour(file, image.width / 2 - 1, image.height / 2 - 1);
            QVERIFY2(centre.red() > 150 && centre.green() > 150 && centre.blue() < 100, qPrintable(centre.name()));
        }
    }

    void globeIcon()
    {
        const QByteArray file = Read(QStringLiteral("globe.ico"));
        const QList<IconImage> images = Directory(file);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images[0].width, 32u);
        QCOMPARE(images[0].bits, 4u);
        QCOMPARE(images[0].bytes, 744u);
        QCOMPARE(images[1].width, 16u);
        QCOMPARE(images[1].bits, 4u);
        QCOMPARE(images[1].bytes, 296u);
        CheckBitmaps(file, images);

        const IconImage& large = images[0];
        // Every pixel of the 32-pixel image is opaque.
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 32; ++x)
                QVERIFY(!large.Transparent(file, x, y));
        QCOMPARE(large.Colour(file, 0, 0), QColor(Qt::black));
        QCOMPARE(large.Colour(file, 31, 31), QColor(Qt::black));

        const IconImage& small = images[1];
        QVERIFY(small.Transparent(file, 0, 0));
        QVERIFY(!small.Transparent(file, 8, 8));
        QCOMPARE(small.Colour(file, 8, 0), QColor(Qt::black));  // the rim

        // Counts pixels that are pure green or pure blue above 100; the test needs more than 80
        // green and more blue than green.
        int green = 0;
        int blue = 0;
        for (unsigned y = 0; y < 32; ++y) {
            for (unsigned x = 0; x < 32; ++x) {
                const QColor colour = large.Colour(file, x, y);
                green += colour.green() > 100 && colour.red() == 0 && colour.blue() == 0;
                blue += colour.blue() > 100 && colour.red() == 0 && colour.green() == 0;
            }
        }
        QVERIFY2(green > 80 && blue > green, qPrintable(QStringLiteral("%1 green, %2 blue").arg(green).arg(blue)));
    }

    void portrait()
    {
        const QByteArray file = Read(QStringLiteral("portrait.jpg"));
        // SOI, then APP0; the JFIF identifier begins at 6, after APP0's two-byte length.
        QCOMPARE(BigU16(file, 0), 0xFFD8u);
        QCOMPARE(BigU16(file, 2), 0xFFE0u);
        QCOMPARE(file.mid(6, 5), QByteArray("JFIF\0", 5));
        // Major then minor version byte.
        QCOMPARE(U8(file, 11), 1u);  // version 1.01
        QCOMPARE(U8(file, 12), 1u);
        // Density unit 1, then X and Y density.
        QCOMPARE(U8(file, 13), 1u);  // dots per inch
        QCOMPARE(BigU16(file, 14), 300u);
        QCOMPARE(BigU16(file, 16), 300u);

        QList<unsigned> frames;
        // Each segment is a marker followed by a big-endian length that counts its own two bytes,
        // so the next marker is at at + 2 + length. The walk stops at SOS (0xFFDA), since
        // entropy-coded data follows without length framing.
        qsizetype at = 2;
        while (at + 4 <= file.size() && BigU16(file, at) != 0xFFDA) {
            const unsigned marker = BigU16(file, at);
            // SOF markers lie in C0 to CF, minus C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic conditioning).
            if (marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 && marker != 0xFFC8 && marker != 0xFFCC) {
                frames << marker;
                QCOMPARE(U8(file, at + 4), 8u);  // bits a sample
                // The frame header holds precision at +4, height at +5, width at +7 and component
                // count at +9, so the image is 42 wide and 55 high.
                QCOMPARE(BigU16(file, at + 5), 55u);
                QCOMPARE(BigU16(file, at + 7), 42u);
                QCOMPARE(U8(file, at + 9), 1u);  // one component: grey
            }
            at += 2 + BigU16(file, at + 2);
        }
        QCOMPARE(frames, QList<unsigned>{0xFFC0});  // baseline only
        // The file must end with EOI.
        QCOMPARE(BigU16(file, file.size() - 2), 0xFFD9u);
    }

    // Each row names a file, its image count and the size of its first image.
    void toolkitReadsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("images");
        QTest::addColumn<QSize>("size");
        QTest::newRow("star") << QStringLiteral("kromalo.ico") << 6 << QSize(16, 16);
        QTest::newRow("globe") << QStringLiteral("globe.ico") << 2 << QSize(32, 32);
        QTest::newRow("portrait") << QStringLiteral("portrait.jpg") << 1 << QSize(42, 55);
    }
    void toolkitReadsThem()
    {
        QFETCH(QString, name);
        QFETCH(int, images);
        QFETCH(QSize, size);
        QImageReader reader(kResources + QLatin1Char('/') + name);
        QCOMPARE(reader.imageCount(), images);
        // Only the first image is decoded; for the star that is the 16-pixel entry.
        const QImage first = reader.read();
        QVERIFY2(!first.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(first.size(), size);
    }

    void generatorWritesTheCommittedFiles()
    {
        // The folder and everything in it are removed when `folder` is destroyed.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QProcess generator;
        // DRAW_ARTWORK is the generator's path, fixed at build time; its only argument is the
        // output folder.
        generator.start(QStringLiteral(DRAW_ARTWORK), {folder.path()});
        // Returns false if the generator is still running after 30 seconds.
        QVERIFY(generator.waitForFinished(30000));
        QCOMPARE(generator.exitCode(), 0);
        for (const char* name : {"kromalo.ico", "globe.ico", "portrait.jpg"}) {
            QFile written(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(written.open(QIODevice::ReadOnly));
            // The generated output must match the committed files byte for byte, so the generator
            // has to give the same bytes on every run.
            QVERIFY2(written.readAll() == Read(QString::fromLatin1(name)), name);
        }
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
