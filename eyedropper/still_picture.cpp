// SPDX-License-Identifier: MIT
#include "still_picture.h"

#include "twice_enlarged.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace eyedropper {

namespace {

constexpr int kChannels = 3;
static_assert(FoundChannel::kUnknown == kUnknownDoubt);

// One axis undone: a source pixel is (3 near − 1 far) / 2 of the enlarged pixels on either
// side of its centre, averaged over the sides inside the picture.
template <class Enlarged>
double Undone(int index, int count, const Enlarged& enlarged)
{
    double sum = 0;
    int sides = 0;
    if (index > 0) {
        sum += (3 * enlarged(2 * index) - enlarged(2 * index - 1)) / 2;
        ++sides;
    }
    if (index < count - 1) {
        sum += (3 * enlarged(2 * index + 1) - enlarged(2 * index + 2)) / 2;
        ++sides;
    }
    return sides ? sum / sides : enlarged(2 * index);
}

// A picture enlarged twice by a bilinear filter whose sums are truncated (see
// twice_enlarged.h), undone along each axis: near the exact pixels, for showing.
QImage Approximated(const QImage& enlarged)
{
    const QSize size = enlarged.size() / 2;
    QImage source(size, QImage::Format_RGB32);
    std::vector<double> columns(static_cast<std::size_t>(enlarged.width()));
    for (int y = 0; y < size.height(); ++y) {
        auto* found = reinterpret_cast<QRgb*>(source.scanLine(y));
        std::fill(found, found + size.width(), qRgb(0, 0, 0));
        // The enlarged rows that source row y is undone from: 2y - 1 to 2y + 2.
        std::array<const QRgb*, 4> rows{};
        for (int row = std::max(0, 2 * y - 1); row <= std::min(enlarged.height() - 1, 2 * y + 2); ++row)
            rows[static_cast<std::size_t>(row - 2 * y + 1)]
                = reinterpret_cast<const QRgb*>(enlarged.constScanLine(row));
        for (int channel = 0; channel < kChannels; ++channel) {
            const int shift = 16 - 8 * channel;  // red, green, blue of 0xAARRGGBB
            const auto at = [&](int x, int row) {
                return double((rows[static_cast<std::size_t>(row - 2 * y + 1)][x] >> shift) & 0xFF);
            };
            for (int x = 0; x < enlarged.width(); ++x)
                columns[static_cast<std::size_t>(x)] = Undone(y, size.height(), [&](int row) { return at(x, row); });
            for (int x = 0; x < size.width(); ++x) {
                // A truncated sum lies 15/32 below the true one on average.
                const double value
                    = Undone(x, size.width(), [&](int column) { return columns[static_cast<std::size_t>(column)]; })
                    + 15.0 / 32;
                found[x] |= QRgb(std::clamp(int(std::lround(value)), 0, 255)) << shift;
            }
        }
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
