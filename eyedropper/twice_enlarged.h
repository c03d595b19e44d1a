// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

namespace eyedropper {

/// A rectangle of source pixels, edges included.
struct SourceArea
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool Contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

/// What one channel of a part of a picture was, found from the picture enlarged twice by a
/// bilinear filter whose sums are truncated: enlarged pixel (x, y) lies a quarter pixel from
/// the centre of source pixel (x / 2, y / 2), towards the neighbour on its half's side, and
/// is floor((9 own + 3 across + 3 along + 1 corner) / 16), the edge repeated beyond the
/// picture. Truncation loses up to 15/16 of a level, so that more than one source may give
/// the enlarged picture: each value found says how far another that gives it may lie.
struct FoundChannel
{
    static constexpr int kUnknown = 255;  // nothing is known of the value

    std::vector<int> values;  // row by row over the area asked for
    std::vector<int> doubt;  // how far another value that gives the enlarged picture may lie
};

/// The channel over the area, from the enlarged channel (a value for each of its pixels)
/// of a source of that size, and a first guess at the source near each pixel. The values
/// give back the enlarged pixels exactly wherever any source does; where none does (the
/// picture was enlarged some other way), they are the guess, in doubt by kUnknown. The
/// doubt is worked out for the pixels of the doubted area alone, 0 elsewhere.
FoundChannel FindTwiceEnlarged(const std::function<int(int x, int y)>& enlarged, int sourceWidth, int sourceHeight,
                               SourceArea area, SourceArea doubted, const std::function<int(int x, int y)>& guess);

}  // namespace eyedropper
