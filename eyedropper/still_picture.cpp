// SPDX-License-Identifier: MIT
#include "still_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace eyedropper {

namespace {

constexpr int kChannels = 3;

/// One channel of a part of a picture, as integers, row by row.
class Plane
{
public:
    Plane(const QImage& picture, const QRect& area, int channel)
        : area_(area)
        , values_(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()))
    {
        const int shift = 16 - 8 * channel;  // red, green, blue of 0xAARRGGBB
        for (int y = 0; y < area.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(area.y() + y)) + area.x();
            for (int x = 0; x < area.width(); ++x)
                At(area.x() + x, area.y() + y) = int((row[x] >> shift) & 0xFF);
        }
    }

    int& At(int x, int y) { return values_[Index(x, y)]; }
    int At(int x, int y) const { return values_[Index(x, y)]; }

    // A part of it written into the channel of a picture of that part.
    void WriteInto(QImage& picture, const QRect& part, int channel) const
    {
        const int shift = 16 - 8 * channel;
        for (int y = 0; y < part.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                row[x] = (row[x] & ~(0xFFu << shift)) | (QRgb(At(part.x() + x, part.y() + y)) << shift);
        }
    }

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(y - area_.y()) * static_cast<std::size_t>(area_.width())
            + static_cast<std::size_t>(x - area_.x());
    }

    QRect area_;
    std::vector<int> values_;
};

/// A picture enlarged twice by a bilinear filter whose sums are truncated. Enlarged pixel
/// (x, y) lies a quarter pixel from the centre of source pixel (x / 2, y / 2), towards the
/// neighbour on its half's side, and is floor((9 own + 3 across + 3 along + 1 corner) / 16).
/// Undone along each axis the filter leaves only its truncation, which the exact pixels
/// are then found against.
class TwiceEnlarged
{
public:
    explicit TwiceEnlarged(const QImage& enlarged)
        : enlarged_(enlarged)
        , size_(enlarged.width() / 2, enlarged.height() / 2)
    {
    }

    QImage Approximate() const;
    QImage Exact(QRect area, const QImage& approximate) const;

private:
    // How far from the area the pixels are found too: a wrong one there barely reaches it.
    static constexpr int kMargin = 3;
    static constexpr int kMostSweeps = 12;

    // The source pixel that an enlarged one mixes in a quarter of along an axis.
    static int Neighbour(int enlarged) { return enlarged / 2 + (enlarged % 2 ? 1 : -1); }

    void Solve(Plane& found, const QRect& window, const Plane& wanted) const;

    QImage enlarged_;
    QSize size_;
};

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

QImage TwiceEnlarged::Approximate() const
{
    QImage source(size_, QImage::Format_RGB32);
    source.fill(Qt::black);
    std::vector<double> columns(static_cast<std::size_t>(enlarged_.width()));
    for (int channel = 0; channel < kChannels; ++channel) {
        const Plane enlarged(enlarged_, enlarged_.rect(), channel);
        Plane found(source, source.rect(), channel);
        for (int y = 0; y < size_.height(); ++y) {
            for (int x = 0; x < enlarged_.width(); ++x)
                columns[static_cast<std::size_t>(x)]
                    = Undone(y, size_.height(), [&](int row) { return double(enlarged.At(x, row)); });
            for (int x = 0; x < size_.width(); ++x) {
                // A truncated sum lies 15/32 below the true one on average.
                const double value
                    = Undone(x, size_.width(), [&](int column) { return columns[static_cast<std::size_t>(column)]; })
                    + 15.0 / 32;
                found.At(x, y) = std::clamp(int(std::lround(value)), 0, 255);
            }
        }
        found.WriteInto(source, source.rect(), channel);
    }
    return source;
}

QImage TwiceEnlarged::Exact(QRect area, const QImage& approximate) const
{
    const QRect window = area.adjusted(-kMargin, -kMargin, kMargin, kMargin) & QRect(QPoint(), size_);
    // The window's pixels and those beside it, which its enlarged pixels mix in.
    const QRect reach = window.adjusted(-1, -1, 1, 1) & QRect(QPoint(), size_);
    const QRect enlarged(reach.topLeft() * 2, reach.size() * 2);
    QImage found = approximate.copy(area);
    for (int channel = 0; channel < kChannels; ++channel) {
        Plane plane(approximate, reach, channel);
        Solve(plane, window, Plane(enlarged_, enlarged, channel));
        plane.WriteInto(found, area, channel);
    }
    return found;
}

// Each pixel in turn takes the value whose enlargement, with its neighbours as they stand,
// gives the enlarged pixels it takes part in; sweeps go on until none changes.
void TwiceEnlarged::Solve(Plane& found, const QRect& window, const Plane& wanted) const
{
    // Truncation loses up to 15/16 of a level, so that more than one picture may give the
    // enlarged one: a dot one level above a flat grey gives the grey's, and a line of 0 on
    // 128 the same as a line of 1. Of those, the one whose sums lose least: the flat grey,
    // the line of 0, as screens mostly show.
    struct Miss
    {
        int levels = 0;
        int lost = 0;
        bool operator<(const Miss& other) const
        {
            return levels != other.levels ? levels < other.levels : lost < other.lost;
        }
    };
    const QRect enlarged = enlarged_.rect();
    // How far the enlarged pixels that source pixel (x, y) takes part in are from the picture's.
    const auto miss = [&](int x, int y) {
        Miss total;
        for (int ey = std::max(0, 2 * y - 1); ey <= std::min(enlarged.bottom(), 2 * y + 2); ++ey)
            for (int ex = std::max(0, 2 * x - 1); ex <= std::min(enlarged.right(), 2 * x + 2); ++ex) {
                const int nx = Neighbour(ex);
                const int ny = Neighbour(ey);
                if (nx < 0 || ny < 0 || nx >= size_.width() || ny >= size_.height())
                    continue;  // mixes in what lies beyond the output
                const int sum = 9 * found.At(ex / 2, ey / 2) + 3 * found.At(nx, ey / 2) + 3 * found.At(ex / 2, ny)
                    + found.At(nx, ny);
                const int shown = wanted.At(ex, ey);
                total.levels += std::abs(sum / 16 - shown);
                total.lost += std::abs(sum - 16 * shown);
            }
        return total;
    };
    for (int sweep = 0, changed = 1; changed && sweep < kMostSweeps; ++sweep) {
        changed = 0;
        for (int y = window.top(); y <= window.bottom(); ++y)
            for (int x = window.left(); x <= window.right(); ++x) {
                int& value = found.At(x, y);
                const int current = value;
                int best = current;
                Miss least = miss(x, y);
                for (int step : {-1, 1, -2, 2, -3, 3, -4, 4}) {
                    value = current + step;
                    if (value < 0 || value > 255)
                        continue;
                    if (const Miss now = miss(x, y); now < least) {
                        least = now;
                        best = value;
                    }
                }
                value = best;
                changed += best != current;
            }
    }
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
            part.shown = TwiceEnlarged(part.enlarged).Approximate();
        } else {
            part.shown = Sampled(std::exchange(part.enlarged, {}), ratio);
        }
        still.parts_.push_back(std::move(part));
    }
    return still;
}

Patch StillPicture::Around(int output, QPoint device) const
{
    const Part& part = parts_.at(static_cast<std::size_t>(output));
    if (part.enlarged.isNull())
        return Patch::Of(part.shown, device);
    const QPoint corner = device - QPoint(kPatchReach, kPatchReach);
    const QRect area = QRect(corner, QSize(kPatchSide, kPatchSide)) & part.shown.rect();
    if (area.isEmpty())
        return Patch::Of(part.shown, device);
    const QImage found = TwiceEnlarged(part.enlarged).Exact(area, part.shown);
    Patch patch = Patch::Of(part.shown, device);
    for (int y = 0; y < found.height(); ++y)
        for (int x = 0; x < found.width(); ++x)
            patch.pixels.setPixel(area.topLeft() - corner + QPoint(x, y), found.pixel(x, y));
    return patch;
}

}  // namespace eyedropper
