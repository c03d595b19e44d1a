// SPDX-License-Identifier: MIT
#include "patch.h"

#include "screen_pixels.h"

#include <algorithm>
#include <vector>

namespace eyedropper {

namespace {

// The largest square the user may choose; with a reach of 4 it spans patch pixels 1 to 9, inside
// the 11-pixel patch centred at 5, which the assertion below keeps true if either constant
// changes.
constexpr int kLargestSide = 9;
static_assert(kLargestSide <= kPatchSide, "the averaged square lies within the patch");

// Shared by every pick of the run, so the next pick starts with the square the last one ended
// with; since it starts at 1 and moves by 2, it stays odd and so has a middle pixel.
int averagedSide = 1;

QRect Square(int side, const QRect& onScreen)
{
    const int reach = side / 2;
    // Example: side 5 gives reach 2 and QRect(3, 3, 5, 5); the intersection drops the black pixels
    // that lie off the screen, so they weigh in neither the mean nor the doubt.
    return QRect(kPatchReach - reach, kPatchReach - reach, side, side) & onScreen;
}

}  // namespace

int AveragedSide()
{
    return averagedSide;
}

void ChangeAveragedSide(int step)
{
    // Example: a step of 1 from 9 stays at 9, and a step of −1 from 1 stays at 1.
    averagedSide = std::clamp(averagedSide + 2 * step, 1, kLargestSide);
}

Patch Patch::Of(const QImage& picture, QPoint centre)
{
    Patch patch;
    const QPoint corner = centre - QPoint(kPatchReach, kPatchReach);
    // Example: a centre at (2, 3) gives the corner (−3, −2); the patch (−3, −2, 11 × 11) cut to
    // the picture is (0, 0, 8 × 9), which, moved back by the corner, is (3, 2, 8 × 9) in patch
    // pixels.
    patch.onScreen = QRect(corner, patch.pixels.size()).intersected(picture.rect()).translated(-corner);
    // Filled first so that every pixel outside onScreen stays black.
    patch.pixels.fill(Qt::black);
    for (int y = patch.onScreen.top(); y <= patch.onScreen.bottom(); ++y)
        for (int x = patch.onScreen.left(); x <= patch.onScreen.right(); ++x)
            patch.pixels.setPixel(x, y, picture.pixel(corner + QPoint(x, y)));
    return patch;
}

colour::ColourValue Patch::Mean(int side) const
{
    const QRect square = Square(side, onScreen);
    std::vector<colour::ColourValue> colours;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            colours.push_back(colour::ComposeColour(static_cast<colour::Channel>(qRed(pixel)),
                                                    static_cast<colour::Channel>(qGreen(pixel)),
                                                    static_cast<colour::Channel>(qBlue(pixel))));
        }
    // Gives black (0) where MeanColour has no mean to give.
    return MeanColour(colours).value_or(0);
}

int Patch::Doubt(int side) const
{
    const QRect square = Square(side, onScreen);
    int most = 0;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            most = std::max(most, doubt[static_cast<std::size_t>(y * kPatchSide + x)]);
    return most;
}

}  // namespace eyedropper
