// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace eyedropper {

/// Pixels either side of the one picked that are read and magnified: 11 x 11 in all.
constexpr int kPatchReach = 5;
constexpr int kPatchSide = 2 * kPatchReach + 1;

/// A doubt so large that nothing is known of the value.
constexpr int kUnknownDoubt = 255;

/// The device pixels around a point of the screen: black where they lie off it.
struct Patch
{
    QImage pixels{kPatchSide, kPatchSide, QImage::Format_RGB32};
    QRect onScreen;  // in the patch's own pixels
    // How many levels each pixel's channels may be off, where the screen is known only from
    // a picture that lost some of it; row by row.
    std::vector<int> doubt = std::vector<int>(kPatchSide * kPatchSide, 0);

    /// The patch of a picture around the point, in the picture's pixels.
    static Patch Of(const QImage& picture, QPoint centre);

    /// The mean over the square of that side at the patch's centre, cut to the screen.
    colour::ColourValue Mean(int side) const;

    /// How many levels the mean over that square may be off: 0 where it is exact.
    int Doubt(int side) const;
};

/// The side of the square whose mean a pick takes, 1 to 9, kept for the run's next pick.
int AveragedSide();

/// Makes that square a step larger (1) or smaller (−1): by a pixel either side.
void ChangeAveragedSide(int step);

}  // namespace eyedropper
