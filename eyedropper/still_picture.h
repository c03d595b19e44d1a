// SPDX-License-Identifier: MIT
#pragma once

#include "patch.h"

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

namespace eyedropper {

/// An output as the toolkit sees it: where it lies on the desktop in logical pixels, and
/// how many device pixels a side of a logical one takes.
struct Output
{
    QRect logical;
    int scale = 1;
};

/// A still picture of the screen, output by output, in each output's own device pixels.
class StillPicture
{
public:
    /// One output's picture, already in its device pixels.
    explicit StillPicture(const QImage& devicePixels);

    /// A desktop's picture of all its outputs: one composite of their logical layout at the
    /// largest scale, in which an output of a smaller scale was enlarged (the wlroots portal
    /// enlarges twice with a bilinear filter, each pixel truncated), or of a layout that is
    /// in device pixels already, as GNOME's is unless its outputs are scaled by fractions.
    /// None where the picture's size fits no such layout.
    static std::optional<StillPicture> OfDesktop(const QImage& composite, const std::vector<Output>& outputs);

    /// A picture of each output, in its device pixels. None where one is not of its output's
    /// size.
    static std::optional<StillPicture> OfOutputs(std::vector<QImage> pictures, const std::vector<Output>& outputs);

    /// The output's picture as it is shown, in its device pixels.
    const QImage& Shown(int output) const { return parts_.at(static_cast<std::size_t>(output)).shown; }

    /// The output's exact pixels around one of its device pixels, each in doubt where the
    /// picture lost what it was; the doubt is worked out over the square of that side at
    /// the centre.
    Patch Around(int output, QPoint device, int side) const;

private:
    struct Part
    {
        QImage shown;
        QImage enlarged;  // kept where the exact pixels are found from it as they are asked for
    };

    StillPicture() = default;

    std::vector<Part> parts_;
};

}  // namespace eyedropper
