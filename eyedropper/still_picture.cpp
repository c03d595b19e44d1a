// SPDX-License-Identifier: MIT
#include "still_picture.h"

#include "twice_enlarged.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace eyedropper {

namespace {

constexpr int kChannels = 3;
static_assert(FoundChannel::kUnknown == kUnknownDoubt);

// How much the enlarged pixels before and after a source pixel's centre weigh in undoing
// one axis, times 4 so that it stays whole: a source pixel is (3 near − 1 far) / 2 of the
// enlarged pixels on either side of its centre, averaged over the sides inside the picture.
struct Sides
{
    int before = 0;
    int after = 0;
    int alone = 0;  // an axis of one pixel, enlarged to two alike
};

inline Sides SidesOf(int index, int count)
{
    const bool before = index > 0;
    const bool after = index < count - 1;
    if (before && after)
        return {1, 1, 0};
    if (before || after)
        return {before ? 2 : 0, after ? 2 : 0, 0};
    return {0, 0, 4};
}

// The bytes of a pixel are undone alike, whatever their order: an opaque pixel's alpha
// stays 255.
constexpr int kBytes = 4;

// A picture enlarged twice by a bilinear filter whose sums are truncated (see
// twice_enlarged.h), undone along each axis: near the exact pixels, for showing.
QImage Approximated(const QImage& enlarged)
{
    const QSize size = enlarged.size() / 2;
    const int width = enlarged.width();
    QImage source(size, QImage::Format_RGB32);
    // Row by row: the enlarged columns undone, times 4, byte by byte.
    std::vector<int> columns(static_cast<std::size_t>(width * kBytes));
    const auto row = [&enlarged](int y) { return enlarged.constScanLine(std::clamp(y, 0, enlarged.height() - 1)); };
    const auto undoneAcross = [&columns, width](int x, int byte) {
        const auto column
            = [&](int at) { return columns[static_cast<std::size_t>(std::clamp(at, 0, width - 1) * kBytes + byte)]; };
        const Sides sides = SidesOf(x, width / 2);
        return sides.before * (3 * column(2 * x) - column(2 * x - 1))
            + sides.after * (3 * column(2 * x + 1) - column(2 * x + 2)) + sides.alone * column(2 * x);
    };
    // A truncated sum lies 15/32 below the true one on average; then rounded.
    const auto rounded = [](int times16) { return uchar(std::clamp((2 * times16 + 15 + 16) / 32, 0, 255)); };
    for (int y = 0; y < size.height(); ++y) {
        const Sides sides = SidesOf(y, size.height());
        const uchar* far0 = row(2 * y - 1);
        const uchar* near0 = row(2 * y);
        const uchar* near1 = row(2 * y + 1);
        const uchar* far1 = row(2 * y + 2);
        for (int at = 0; at < width * kBytes; ++at)
            columns[static_cast<std::size_t>(at)] = sides.before * (3 * near0[at] - far0[at])
                + sides.after * (3 * near1[at] - far1[at]) + sides.alone * near0[at];
        uchar* found = source.scanLine(y);
        const int* column = columns.data();
        for (int x = 1; x < size.width() - 1; ++x)
            for (int byte = 0; byte < kBytes; ++byte) {
                const int at = 2 * x * kBytes + byte;
                found[x * kBytes + byte]
                    = rounded(3 * column[at] - column[at - kBytes] + 3 * column[at + kBytes] - column[at + 2 * kBytes]);
            }
        for (const int x : {0, size.width() - 1})
            for (int byte = 0; byte < kBytes; ++byte)
                found[x * kBytes + byte] = rounded(undoneAcross(x, byte));
    }
    return source;
}

bool InEvenBlocks(const QImage& enlarged, int ratio)
{
    for (int y = 0; y < enlarged.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(enlarged.constScanLine(y));
        const auto* blocks = reinterpret_cast<const QRgb*>(enlarged.constScanLine(y - y % ratio));
        for (int x = 0; x < enlarged.width(); ++x)
            if (row[x] != blocks[x - x % ratio])
                return false;
    }
    return true;
}

// One pixel of each block: the middle one, which a filter centred on the block leaves as
// it was where the side is odd, and any one where the blocks are even.
QImage Sampled(const QImage& enlarged, int ratio)
{
    QImage source(enlarged.size() / ratio, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, enlarged.pixel(x * ratio + ratio / 2, y * ratio + ratio / 2));
    return source;
}

}  // namespace

StillPicture::StillPicture(const QImage& devicePixels)
    : parts_{{devicePixels.convertToFormat(QImage::Format_RGB32), {}}}
{
}

std::optional<StillPicture> StillPicture::OfDesktop(const QImage& composite, const std::vector<Output>& outputs)
{
    QRect bounds;
    int largest = 1;
    for (const Output& output : outputs) {
        bounds |= output.logical;
        largest = std::max(largest, output.scale);
    }
    // A desktop whose layout is in device pixels gives a picture of its very size.
    const bool inDevicePixels = composite.size() == bounds.size();
    if (outputs.empty() || (!inDevicePixels && composite.size() != bounds.size() * largest))
        return std::nullopt;
    const int factor = inDevicePixels ? 1 : largest;
    const QImage picture = composite.convertToFormat(QImage::Format_RGB32);
    StillPicture still;
    for (const Output& output : outputs) {
        if (output.scale < 1 || largest % output.scale)
            return std::nullopt;
        const int ratio = inDevicePixels ? 1 : largest / output.scale;
        Part part;
        part.enlarged = picture.copy(
            QRect((output.logical.topLeft() - bounds.topLeft()) * factor, output.logical.size() * factor));
        if (ratio == 1) {
            part.shown = std::exchange(part.enlarged, {});
        } else if (ratio == 2 && !InEvenBlocks(part.enlarged, ratio)) {
            part.shown = Approximated(part.enlarged);
        } else {
            part.shown = Sampled(std::exchange(part.enlarged, {}), ratio);
        }
        still.parts_.push_back(std::move(part));
    }
    return still;
}

std::optional<StillPicture> StillPicture::OfOutputs(std::vector<QImage> pictures, const std::vector<Output>& outputs)
{
    if (pictures.size() != outputs.size())
        return std::nullopt;
    StillPicture still;
    for (std::size_t output = 0; output < outputs.size(); ++output) {
        if (pictures[output].size() != outputs[output].logical.size() * outputs[output].scale)
            return std::nullopt;
        still.parts_.push_back({pictures[output].convertToFormat(QImage::Format_RGB32), {}});
    }
    return still;
}

Patch StillPicture::Around(int output, QPoint device, int side) const
{
    const Part& part = parts_.at(static_cast<std::size_t>(output));
    Patch patch = Patch::Of(part.shown, device);
    if (part.enlarged.isNull())
        return patch;
    const QPoint corner = device - QPoint(kPatchReach, kPatchReach);
    const QRect area = QRect(corner, QSize(kPatchSide, kPatchSide)) & part.shown.rect();
    if (area.isEmpty())
        return patch;
    QRect square(QPoint(), QSize(side, side));
    square.moveCenter(device);
    for (int channel = 0; channel < kChannels; ++channel) {
        const int shift = 16 - 8 * channel;  // red, green, blue of 0xAARRGGBB
        const auto value = [shift](const QImage& picture) {
            return [&picture, shift](int x, int y) { return int((picture.pixel(x, y) >> shift) & 0xFF); };
        };
        const FoundChannel found
            = FindTwiceEnlarged(value(part.enlarged), part.shown.width(), part.shown.height(),
                                {area.x(), area.y(), area.width(), area.height()},
                                {square.x(), square.y(), square.width(), square.height()}, value(part.shown));
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                const QPoint at = area.topLeft() - corner + QPoint(x, y);
                const auto index = static_cast<std::size_t>(y * area.width() + x);
                const QRgb pixel = patch.pixels.pixel(at);
                patch.pixels.setPixel(at, (pixel & ~(0xFFu << shift)) | (QRgb(found.values[index]) << shift));
                int& doubt = patch.doubt[static_cast<std::size_t>(at.y() * kPatchSide + at.x())];
                doubt = std::max(doubt, found.doubt[index]);
            }
    }
    return patch;
}

}  // namespace eyedropper
