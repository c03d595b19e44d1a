// SPDX-License-Identifier: MIT
// A desktop's still picture split into its outputs' device pixels: an output enlarged in
// the composite, as the wlroots portal enlarges it (bilinear, truncated), gives back its
// exact pixels, one-pixel lines and noise included; a layout in device pixels is taken as
// it is.
#include "eyedropper/still_picture.h"
#include "smooth_enlargement.h"

#include <QRandomGenerator>
#include <QTest>

using eyedropper::Output;
using eyedropper::StillPicture;

Q_DECLARE_METATYPE(QList<Output>)

namespace {

QImage EnlargedInBlocks(const QImage& source)
{
    return source.scaled(source.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

const QRect kNoise(0, 0, 24, 24);

// Grey, with a red one-pixel column and a blue one-pixel row, and a square of noise.
QImage Pattern(QSize size, QPoint lines, quint32 seed)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    for (int y = 0; y < size.height(); ++y)
        picture.setPixel(lines.x(), y, qRgb(255, 0, 0));
    for (int x = 0; x < size.width(); ++x)
        picture.setPixel(x, lines.y(), qRgb(0, 0, 255));
    QRandomGenerator random(seed);
    for (int y = kNoise.top(); y <= kNoise.bottom(); ++y)
        for (int x = kNoise.left(); x <= kNoise.right(); ++x)
            picture.setPixel(x, y, random.generate() | 0xFF000000);
    return picture;
}

QImage Composite(const QImage& left, const QImage& right, QSize size)
{
    QImage composite(size, QImage::Format_RGB32);
    composite.fill(Qt::black);
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            composite.setPixel(x, y, left.pixel(x, y));
    for (int y = 0; y < right.height(); ++y)
        for (int x = 0; x < right.width(); ++x)
            composite.setPixel(left.width() + x, y, right.pixel(x, y));
    return composite;
}

// Every pixel of the output, read a square at a time, as the picture gives it: exact, or
// in doubt by at least as many levels as it is off.
void VerifyExact(const StillPicture& still, int output, const QImage& device)
{
    QCOMPARE(still.Shown(output).size(), device.size());
    constexpr int kSide = 9;
    for (int y = kSide / 2; y < device.height() + kSide; y += kSide)
        for (int x = kSide / 2; x < device.width() + kSide; x += kSide) {
            const eyedropper::Patch patch = still.Around(output, {x, y}, kSide);
            const QRect square
                = QRect(eyedropper::kPatchReach - kSide / 2, eyedropper::kPatchReach - kSide / 2, kSide, kSide)
                & patch.onScreen;
            for (int py = square.top(); py <= square.bottom(); ++py)
                for (int px = square.left(); px <= square.right(); ++px) {
                    const QPoint on(x - eyedropper::kPatchReach + px, y - eyedropper::kPatchReach + py);
                    const QRgb read = patch.pixels.pixel(px, py);
                    const QRgb wanted = device.pixel(on);
                    const int off
                        = std::max({std::abs(qRed(read) - qRed(wanted)), std::abs(qGreen(read) - qGreen(wanted)),
                                    std::abs(qBlue(read) - qBlue(wanted))});
                    const int doubt = patch.doubt[std::size_t(py * eyedropper::kPatchSide + px)];
                    if (off > doubt)
                        QFAIL(qPrintable(QStringLiteral("output %1 at %2,%3: %4, not %5, in doubt by %6")
                                             .arg(output)
                                             .arg(on.x())
                                             .arg(on.y())
                                             .arg(read & 0xFFFFFF, 6, 16, QChar(u'0'))
                                             .arg(wanted & 0xFFFFFF, 6, 16, QChar(u'0'))
                                             .arg(doubt)));
                }
        }
}

// A picture of 1-px patterns that an enlargement leaves ambiguous: a checkerboard, and a
// window frame's corner lines.
QImage Ambiguous(QSize size, bool checkerboard)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool on = checkerboard ? (x + y) % 2 : x % 7 == 0 || y % 5 == 0;
            picture.setPixel(x, y,
                             on                 ? qRgb(0xC8, 0x32, 0x0A)
                                 : checkerboard ? qRgb(0x28, 0xB4, 0x3C)
                                                : qRgb(255, 255, 255));
            if (!checkerboard && on)
                picture.setPixel(x, y, qRgb(0x4C, 0x78, 0x99));
        }
    return picture;
}

// The patch around the point, enlarged as the portal enlarged it, gives back the portal's
// pixels wherever what it mixes in lies within the patch and on the output.
void VerifyReproduced(const StillPicture& still, const QImage& enlarged, QPoint at)
{
    const eyedropper::Patch patch = still.Around(0, at, 1);
    const QPoint corner = at - QPoint(eyedropper::kPatchReach, eyedropper::kPatchReach);
    const QImage again = EnlargedSmoothly(patch.pixels);
    for (int y = 2; y < again.height() - 2; ++y)
        for (int x = 2; x < again.width() - 2; ++x) {
            const QPoint in = corner * 2 + QPoint(x, y);
            const QPoint neighbour(x / 2 + (x % 2 ? 1 : -1), y / 2 + (y % 2 ? 1 : -1));
            if (enlarged.rect().contains(in) && patch.onScreen.contains(x / 2, y / 2)
                && patch.onScreen.contains(neighbour))
                QCOMPARE(again.pixel(x, y) & 0xFFFFFF, enlarged.pixel(in) & 0xFFFFFF);
        }
}

}  // namespace

class TestStillPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneOutput()
    {
        const QImage device = Pattern({120, 90}, {61, 45}, 1);
        const auto still = StillPicture::OfDesktop(device, {{{0, 0, 120, 90}, 1}});
        QVERIFY(still);
        VerifyExact(*still, 0, device);
        const auto doubled = StillPicture::OfDesktop(device, {{{0, 0, 60, 45}, 2}});
        QVERIFY(doubled);
        VerifyExact(*doubled, 0, device);
    }

    // A scale-1 output beside a scale-2 one, as the wlroots portal composes them: the
    // scale-1 output enlarged twice, the picture as high as the taller.
    void outputsOfTwoScales_data()
    {
        QTest::addColumn<bool>("smoothly");
        QTest::newRow("enlarged smoothly, as the wlroots portal does") << true;
        QTest::newRow("enlarged in blocks") << false;
    }
    void outputsOfTwoScales()
    {
        QFETCH(bool, smoothly);
        const QImage first = Pattern({64, 48}, {33, 30}, 2);
        const QImage second = Pattern({240, 136}, {101, 41}, 3);
        const QImage enlarged = smoothly ? EnlargedSmoothly(first) : EnlargedInBlocks(first);
        const QImage composite = Composite(enlarged, second, {128 + 240, 136});
        const auto still = StillPicture::OfDesktop(composite, {{{0, 0, 64, 48}, 1}, {{64, 0, 120, 68}, 2}});
        QVERIFY(still);
        VerifyExact(*still, 0, first);
        VerifyExact(*still, 1, second);
    }

    // Where more than one picture gives the portal's, the one given back is one of them, and
    // each of its pixels that is not the screen's is in doubt by as much.
    void ambiguousPictures_data()
    {
        QTest::addColumn<bool>("checkerboard");
        QTest::newRow("a checkerboard of 1-px squares") << true;
        QTest::newRow("a window frame's 1-px lines") << false;
    }
    void ambiguousPictures()
    {
        QFETCH(bool, checkerboard);
        const QImage first = Ambiguous({40, 30}, checkerboard);
        const QImage second = Pattern({40, 60}, {11, 41}, 6);
        const QImage enlarged = EnlargedSmoothly(first);
        const auto still = StillPicture::OfDesktop(Composite(enlarged, second, {80 + 40, 60}),
                                                   {{{0, 0, 40, 30}, 1}, {{40, 0, 20, 30}, 2}});
        QVERIFY(still);
        VerifyExact(*still, 0, first);
        for (const QPoint at : {QPoint(5, 5), QPoint(20, 15), QPoint(36, 27)})
            VerifyReproduced(*still, enlarged, at);
        QVERIFY(still->Around(0, {20, 15}, 1).Doubt(1) > 0);
    }

    // A desktop that lays its outputs out in device pixels (GNOME by default), each output
    // there at its own size whatever its scale: the picture is of the layout's very size.
    void layoutInDevicePixels()
    {
        const QImage first = Pattern({128, 96}, {63, 50}, 4);
        const QImage second = Pattern({240, 136}, {101, 41}, 5);
        const QImage composite = Composite(first, second, {128 + 240, 136});
        const auto still = StillPicture::OfDesktop(composite, {{{0, 0, 128, 96}, 1}, {{128, 0, 240, 136}, 2}});
        QVERIFY(still);
        VerifyExact(*still, 0, first);
        VerifyExact(*still, 1, second);
    }

    void sizeThatFitsNoLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("half as large again as the layout") << QSize(372, 144);
        QTest::newRow("a pixel narrower") << QSize(495, 192);
        QTest::newRow("empty") << QSize();
    }
    void sizeThatFitsNoLayout()
    {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(!StillPicture::OfDesktop(picture, {{{0, 0, 128, 96}, 1}, {{128, 0, 120, 68}, 2}}));
    }

    void scalesThatDoNotDivide()
    {
        QImage picture(3 * 200, 3 * 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QVERIFY(!StillPicture::OfDesktop(picture, {{{0, 0, 100, 100}, 2}, {{100, 0, 100, 100}, 3}}));
    }
};

QTEST_APPLESS_MAIN(TestStillPicture)

#include "tst_still_picture.moc"
