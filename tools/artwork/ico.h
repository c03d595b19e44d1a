// SPDX-License-Identifier: MIT
#pragma once

#include "raster.h"

#include <cstdint>
#include <vector>

namespace artwork {

/// One image of an icon: palette indices and a transparency mask, row by row from the top.
struct IconImage
{
    int size = 0;
    int bitsPerPixel = 4;
    const Palette* palette = nullptr;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

/// Quantises a rendered picture: pixels less than half covered become transparent.
IconImage Quantised(const std::vector<Pixel>& pixels, int size, int bitsPerPixel);

/// An ICO file with the images in the order given, each an uncompressed bitmap with its
/// full colour table, its colour pixels and its 1-bit mask.
std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images);

}  // namespace artwork
