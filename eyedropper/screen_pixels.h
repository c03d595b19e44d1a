// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace eyedropper {

/// How an X server lays out the pixels of a true-colour screen: each channel's bits, the
/// bits a pixel takes and each row's padding, and the byte order.
struct PixelLayout
{
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    int bitsPerPixel = 0;
    int rowPadBits = 32;
    bool mostSignificantFirst = false;
};

/// Whether colours can be read from pixels so laid out: 16, 24 or 32 bits a pixel, and
/// three channels of 1 to 16 contiguous bits each.
bool IsReadable(const PixelLayout& layout);

/// The bytes of one row of that many pixels, padding included.
int RowBytes(const PixelLayout& layout, int width);

/// The pixel at column x of a row.
std::uint32_t PixelAt(const PixelLayout& layout, const std::uint8_t* row, int x);

/// The pixel's colour, each channel scaled from its own width to 0..255 and rounded, as the
/// server gives a pixel's colour to 8 bits (a 5-bit 31 is 255, a 10-bit 512 is 128).
colour::ColourValue ColourOfPixel(const PixelLayout& layout, std::uint32_t pixel);

/// The mean of each channel over the colours, rounded half up; none for no colours.
std::optional<colour::ColourValue> MeanColour(std::span<const colour::ColourValue> colours);

}  // namespace eyedropper
