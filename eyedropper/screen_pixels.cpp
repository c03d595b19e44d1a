// SPDX-License-Identifier: MIT
#include "screen_pixels.h"

#include <array>
#include <bit>

namespace eyedropper {

namespace {

// A channel's mask split into the shift to its lowest bit and its bits as all ones once shifted
// down.
struct Field
{
    int shift;
    std::uint32_t maximum;
};

Field FieldOf(std::uint32_t mask)
{
    const int shift = std::countr_zero(mask);
    return {shift, mask >> shift};
}

// A mask of one run of bits: all ones once shifted down.
bool IsChannelMask(std::uint32_t mask)
{
    if (mask == 0)
        return false;
    const Field field = FieldOf(mask);
    // A run of ones plus one has none of their bits: mask 0xF800 gives shift 11 and maximum 0x1F,
    // and 0x1F & 0x20 is 0, while 0x1E & 0x1F is not.
    return (field.maximum & (field.maximum + 1)) == 0 && field.maximum <= 0xFFFF;
}

// A field of eight bits or more gives its top eight: exact whether its 8-bit colour was
// shifted up (X's own #3366CC has 816 for CC), its bits repeated, or scaled and rounded.
// A narrower one is scaled up to the nearest.
colour::Channel Scaled(std::uint32_t pixel, Field field)
{
    const std::uint64_t value = (pixel >> field.shift) & field.maximum;
    const auto bits = static_cast<int>(std::bit_width(field.maximum));
    // A wide field keeps its top eight bits, so a 10-bit 512 shifts down by 2 to 128; a 5-bit 31
    // is scaled to (31 × 255 + 15) / 31, which is 255.
    if (bits >= 8)
        return static_cast<colour::Channel>(value >> (bits - 8));
    return static_cast<colour::Channel>((value * 255 + field.maximum / 2) / field.maximum);
}

}  // namespace

bool IsReadable(const PixelLayout& layout)
{
    const bool bits = layout.bitsPerPixel == 16 || layout.bitsPerPixel == 24 || layout.bitsPerPixel == 32;
    const std::uint32_t masks = layout.redMask | layout.greenMask | layout.blueMask;
    // At 32 bits every mask fits, and shifting a 32-bit value by 32 would be undefined.
    const bool fits = layout.bitsPerPixel == 32 || masks >> layout.bitsPerPixel == 0;
    const bool pad = layout.rowPadBits == 8 || layout.rowPadBits == 16 || layout.rowPadBits == 32;
    return bits && fits && pad && IsChannelMask(layout.redMask) && IsChannelMask(layout.greenMask)
        && IsChannelMask(layout.blueMask);
}

int RowBytes(const PixelLayout& layout, int width)
{
    const int bits = width * layout.bitsPerPixel;
    // Rounds the row's bits up to whole pads: 3 pixels of 24 bits with 32-bit padding are 72 bits,
    // raised to 96, so 12 bytes.
    return (bits + layout.rowPadBits - 1) / layout.rowPadBits * layout.rowPadBits / 8;
}

std::uint32_t PixelAt(const PixelLayout& layout, const std::uint8_t* row, int x)
{
    const int bytes = layout.bitsPerPixel / 8;
    const std::uint8_t* at = row + static_cast<std::ptrdiff_t>(x) * bytes;
    std::uint32_t pixel = 0;
    for (int byte = 0; byte < bytes; ++byte) {
        // The first byte read is the most significant where the server says so, else the least.
        const int significance = layout.mostSignificantFirst ? bytes - 1 - byte : byte;
        pixel |= std::uint32_t{at[byte]} << (8 * significance);
    }
    return pixel;
}

colour::ColourValue ColourOfPixel(const PixelLayout& layout, std::uint32_t pixel)
{
    return colour::ComposeColour(Scaled(pixel, FieldOf(layout.redMask)), Scaled(pixel, FieldOf(layout.greenMask)),
                                 Scaled(pixel, FieldOf(layout.blueMask)));
}

std::optional<colour::ColourValue> MeanColour(std::span<const colour::ColourValue> colours)
{
    if (colours.empty())
        return std::nullopt;
    std::array<std::uint64_t, 3> sums{};
    for (const colour::ColourValue colour : colours)
        for (std::size_t channel = 0; channel < sums.size(); ++channel)
            sums[channel] += (colour >> (8 * channel)) & 0xFF;
    const std::uint64_t count = colours.size();
    const auto mean = [&](std::size_t channel) {
        // (2s + n) / (2n) rounds s / n half up: two colours whose channel sums to 3 give (6 + 2) /
        // 4, which is 2.
        return static_cast<colour::Channel>((2 * sums[channel] + count) / (2 * count));
    };
    return colour::ComposeColour(mean(0), mean(1), mean(2));
}

}  // namespace eyedropper
