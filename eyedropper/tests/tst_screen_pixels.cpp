// SPDX-License-Identifier: MIT
// Pixels as X servers lay them out, to colours: the layouts that Xvfb cannot show (the
// other byte order, three bytes a pixel) among them, and the rounded mean of a square.
#include "eyedropper/screen_pixels.h"

#include <QTest>

#include <array>
#include <cstdint>
#include <vector>

using eyedropper::PixelLayout;

// Registering PixelLayout with the meta-type system lets it be a data column that QFETCH can read
// back.
Q_DECLARE_METATYPE(PixelLayout)

namespace {

// The fields are the red, green and blue masks, bits per pixel, the bits each row is padded to,
// and whether a pixel's high byte comes first.
constexpr PixelLayout kRgb565{0xF800, 0x07E0, 0x001F, 16, 32, false};
constexpr PixelLayout kRgb888{0xFF0000, 0x00FF00, 0x0000FF, 32, 32, false};
constexpr PixelLayout kRgb101010{0x3FF00000, 0x000FFC00, 0x000003FF, 32, 32, false};

// The bytes of each pixel are then stored high byte first, so the 5-6-5 pixel 0x3339 is the bytes
// 33 39 rather than 39 33.
PixelLayout MostSignificantFirst(PixelLayout layout)
{
    layout.mostSignificantFirst = true;
    return layout;
}

// The masks stay the same while each pixel takes three bytes instead of four, so nothing sits in a
// fourth byte.
PixelLayout Packed(PixelLayout layout)
{
    layout.bitsPerPixel = 24;
    return layout;
}

}  // namespace

// Pixels are built byte by byte and read back through the layout's masks, while row widths and
// square means are checked against counted and rounded numbers.
class TestScreenPixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The second pixel of a row, so that its place in the row counts too.
    void colourOfPixel_data()
    {
        QTest::addColumn<PixelLayout>("layout");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<uint>("colour");  // &H00BBGGRR&
        // Read low byte first, the pixel is 0x3339, so the channels are 6, 25 and 25. Scaled,
        // these give 6*255/31 = 49.35 → 0x31, 25*255/63 = 101.19 → 0x65 and 25*255/31 = 205.6 →
        // 0xCE.
        QTest::newRow("16 bits, low byte first: 5-6-5 scaled")
            << kRgb565 << QByteArray::fromHex("0000" "3933") << 0xCE6531u;  // 6, 25, 25
        QTest::newRow("16 bits, high byte first") << MostSignificantFirst(kRgb565) << QByteArray::fromHex("0000" "3339")
                                                  << 0xCE6531u;
        QTest::newRow("16 bits, all ones is white") << kRgb565 << QByteArray::fromHex("0000" "FFFF") << 0xFFFFFFu;
        // The pixel 0x003366CC gives red 0x33, green 0x66 and blue 0xCC, which is 0xCC6633 in
        // blue-green-red order.
        QTest::newRow("24 in 32 bits") << kRgb888 << QByteArray::fromHex("00000000" "CC663300") << 0xCC6633u;
        QTest::newRow("24 in 32 bits, high byte first")
            << MostSignificantFirst(kRgb888) << QByteArray::fromHex("00000000" "003366CC") << 0xCC6633u;
        QTest::newRow("24 bits packed") << Packed(kRgb888) << QByteArray::fromHex("000000" "CC6633") << 0xCC6633u;
        QTest::newRow("30 bits: 10-bit 204 is 51, 409 is 102, 818 is 204")
            << kRgb101010 << QByteArray::fromHex("00000000" "3267C60C") << 0xCC6633u;
        QTest::newRow("30 bits: blue 512 is 128")
            << kRgb101010 << QByteArray::fromHex("00000000" "00020000") << 0x800000u;
    }

    // An 8-bit channel widened to 10 bits in each of the ways a server does it comes back
    // whole: shifted (X's own #3366CC has 816 for CC), its bits repeated, or scaled and rounded.
    void tenBitChannelsComeBack()
    {
        // CC (204) widens to 816 when shifted, 819 when its bits are repeated and
        // (204*1023+127)/255 = 818 when scaled. All three must read back as 204.
        const auto ways = {+[](std::uint32_t c) { return c << 2; }, +[](std::uint32_t c) { return c << 2 | c >> 6; },
                           +[](std::uint32_t c) { return (c * 1023 + 127) / 255; }};
        for (const auto widened : ways) {
            for (std::uint32_t c = 0; c < 256; ++c) {
                // Red and green carry c and blue carries 255 − c, so a mixed-up channel or an end
                // of the range that is read wrongly shows in the result.
                const std::uint32_t pixel = widened(c) << 20 | widened(c) << 10 | widened(255 - c);
                QCOMPARE(eyedropper::ColourOfPixel(kRgb101010, pixel), (255 - c) << 16 | c << 8 | c);
            }
        }
    }
    void colourOfPixel()
    {
        QFETCH(PixelLayout, layout);
        QFETCH(QByteArray, row);
        QFETCH(uint, colour);
        QVERIFY(eyedropper::IsReadable(layout));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(row.constData());
        // The first pixel of each row is all zeros, so reading at the wrong offset gives black
        // instead of the expected colour.
        QCOMPARE(eyedropper::ColourOfPixel(layout, eyedropper::PixelAt(layout, bytes, 1)), colour);
    }

    void unreadableLayouts_data()
    {
        QTest::addColumn<PixelLayout>("layout");
        QTest::newRow("8 bits a pixel") << PixelLayout{0xE0, 0x1C, 0x03, 8, 32, false};
        QTest::newRow("no masks: a colour map") << PixelLayout{0, 0, 0, 32, 32, false};
        QTest::newRow("a mask with a gap") << PixelLayout{0xF0F000, 0x00FF00, 0x0000FF, 32, 32, false};
        QTest::newRow("masks beyond the pixel") << PixelLayout{0xFF0000, 0x00FF00, 0x0000FF, 16, 32, false};
        QTest::newRow("rows padded to 7 bits") << PixelLayout{0xF800, 0x07E0, 0x001F, 16, 7, false};
    }
    void unreadableLayouts()
    {
        QFETCH(PixelLayout, layout);
        QVERIFY(!eyedropper::IsReadable(layout));
    }

    void rowBytes()
    {
        QCOMPARE(eyedropper::RowBytes(kRgb565, 11), 24);  // 22 bytes, padded to 32 bits
        QCOMPARE(eyedropper::RowBytes(kRgb888, 11), 44);
        // 11 pixels of 24 bits are 264 bits, or 33 bytes, which are padded to 36.
        QCOMPARE(eyedropper::RowBytes(Packed(kRgb888), 11), 36);
    }

    void meanColour()
    {
        // With no pixels there is no mean, rather than black or a division by zero.
        QCOMPARE(eyedropper::MeanColour({}), std::nullopt);
        const std::vector<colour::ColourValue> board{0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF};
        // Five whites and four blacks give 5*255/9 = 141.67, which rounds to 142, or 0x8E.
        QCOMPARE(eyedropper::MeanColour(board), std::optional<colour::ColourValue>(0x8E8E8E));  // 141.67
        const std::vector<colour::ColourValue> halves{0x000000, 0x010101};
        QCOMPARE(eyedropper::MeanColour(halves), std::optional<colour::ColourValue>(0x010101));  // 0.5 up
        const std::vector<colour::ColourValue> one{0x123456};
        QCOMPARE(eyedropper::MeanColour(one), std::optional<colour::ColourValue>(0x123456));
    }
};

// No application object is created, since these tests only decode plain bytes.
QTEST_APPLESS_MAIN(TestScreenPixels)

#include "tst_screen_pixels.moc"
