// SPDX-License-Identifier: MIT
#include "ico.h"

namespace artwork {

namespace {

// A little-endian byte buffer: each wider write puts its low half first, so U32(0x12345678)
// appends 78 56 34 12. U8 keeps only the low eight bits of its value.
class Bytes
{
public:
    void U8(unsigned value) { data.push_back(static_cast<std::uint8_t>(value)); }
    void U16(unsigned value)
    {
        U8(value & 0xFF);
        U8(value >> 8);
    }
    void U32(unsigned value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }

    std::vector<std::uint8_t> data;
};

int RowBytes(int size, int bitsPerPixel)
{
    // Bytes in one bitmap row, rounded up to a whole four-byte word. A 16-pixel row at 4 bits
    // takes (64 + 31) / 32 * 4 = 8 bytes; its 1-bit mask row takes (16 + 31) / 32 * 4 = 4.
    return (size * bitsPerPixel + 31) / 32 * 4;
}

// The size of one image exactly as WriteImage emits it: a 40-byte header, four bytes per palette
// entry, then size colour rows and size mask rows. For 16 pixels at 4 bits that is 40 + 64 + 16 *
// (8 + 4) = 296. IconFile builds its directory from this, so it must stay in step with WriteImage.
unsigned ImageBytes(const IconImage& image)
{
    const auto colours = static_cast<unsigned>(1 << image.bitsPerPixel);
    const auto rows = static_cast<unsigned>(image.size);
    return 40 + 4 * colours
        + rows * static_cast<unsigned>(RowBytes(image.size, image.bitsPerPixel) + RowBytes(image.size, 1));
}

// Bitmap rows run from the bottom up, each padded to four bytes.
void WriteImage(Bytes& out, const IconImage& image)
{
    const int size = image.size;
    const auto colours = static_cast<unsigned>(1 << image.bitsPerPixel);
    const int colourRow = RowBytes(size, image.bitsPerPixel);
    const int maskRow = RowBytes(size, 1);
    // The 40-byte bitmap header: header size, width, doubled height, one plane, bit depth, no
    // compression, pixel data size, then zero resolutions and zero colour counts.
    out.U32(40);
    out.U32(static_cast<unsigned>(size));
    out.U32(static_cast<unsigned>(2 * size));  // the colour rows and the mask rows
    out.U16(1);
    out.U16(static_cast<unsigned>(image.bitsPerPixel));
    out.U32(0);
    out.U32(static_cast<unsigned>(size * (colourRow + maskRow)));
    out.U32(0);
    out.U32(0);
    out.U32(0);
    out.U32(0);
    // Each palette entry is written blue, green, red, then a zero byte. All 2^bits entries are
    // read, so the palette must hold at least that many.
    for (unsigned i = 0; i < colours; ++i) {
        const auto& [r, g, b] = (*image.palette)[i];
        out.U8(b);
        out.U8(g);
        out.U8(r);
        out.U8(0);
    }
    // The indices run top-down, and the rows are written bottom-up.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(colourRow));
        for (int x = 0; x < size; ++x) {
            const std::uint8_t index = image.indices[static_cast<std::size_t>(y * size + x)];
            // At 8 bits each index fills a byte. Otherwise two pixels share a byte with the even x
            // in the high nibble, so indices 3 then 5 give 0x35. The row starts zeroed, so |= only
            // adds bits.
            if (image.bitsPerPixel == 8)
                row[static_cast<std::size_t>(x)] = index;
            else
                row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
        }
        out.data.insert(out.data.end(), row.begin(), row.end());
    }
    // A set mask bit marks a transparent pixel, with the leftmost pixel in bit 0x80. For example,
    // x = 9 sets 0x40 in byte 1.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow));
        for (int x = 0; x < size; ++x)
            if (image.transparent[static_cast<std::size_t>(y * size + x)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.data.insert(out.data.end(), row.begin(), row.end());
    }
}

}  // namespace

IconImage Quantised(const std::vector<Pixel>& pixels, int size, int bitsPerPixel)
{
    // A depth of 4 selects the 16-colour palette; any other depth selects the 256-colour one.
    IconImage image{size, bitsPerPixel, bitsPerPixel == 4 ? &Standard16() : &Standard256(), {}, {}};
    for (const Pixel& pixel : pixels) {
        // Coverage of exactly 0.5 still counts as opaque.
        const bool transparent = pixel.coverage < 0.5;
        image.transparent.push_back(transparent);
        // Transparent pixels are black, so that the mask alone decides what shows.
        image.indices.push_back(transparent ? 0 : Nearest(*image.palette, pixel.colour));
    }
    // pixels must hold size * size entries in row order, because WriteImage reads index y * size +
    // x.
    return image;
}

std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images)
{
    Bytes out;
    // ICO header: a reserved zero, type 1, then the image count.
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<unsigned>(images.size()));
    // Image data begins after the 6-byte header and one 16-byte directory entry per image. Six
    // images start at 102.
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (const IconImage& image : images) {
        out.U8(static_cast<unsigned>(image.size));
        out.U8(static_cast<unsigned>(image.size));
        // The colour-count byte, then one plane and the bit depth.
        out.U8(image.bitsPerPixel == 4 ? 16 : 0);  // 256 colours are entered as 0
        out.U8(0);
        out.U16(1);
        out.U16(static_cast<unsigned>(image.bitsPerPixel));
        // Each entry's offset accumulates the sizes of the entries before it, which matches the
        // order in which the second loop writes the images.
        out.U32(ImageBytes(image));
        out.U32(offset);
        offset += ImageBytes(image);
    }
    for (const IconImage& image : images)
        WriteImage(out, image);
    return out.data;
}

}  // namespace artwork
