// SPDX-License-Identifier: MIT
#include "raster.h"

#include <algorithm>
#include <cmath>

namespace artwork {

// Each pixel gets samples × samples points at the centres of equal sub-cells, mapped so the whole
// image spans [-1, 1] on both axes; pixels are stored row by row.
std::vector<Pixel> Render(int size, int samples, const Shader& shader)
{
    std::vector<Pixel> pixels(static_cast<std::size_t>(size * size));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // With size 16 and samples 1, pixel 0 samples x = 2 × 0.5 / 16 − 1 = −0.9375.
                    const double x = 2.0 * (px + (sx + 0.5) / samples) / size - 1.0;
                    const double y = 2.0 * (py + (sy + 0.5) / samples) / size - 1.0;
                    if (const auto colour = shader(x, y)) {
                        sum.r += colour->r;
                        sum.g += colour->g;
                        sum.b += colour->b;
                        ++covered;
                    }
                }
            }
            Pixel& pixel = pixels[static_cast<std::size_t>(py * size + px)];
            // Coverage is the share of samples where the shader returned a colour, from 0 to 1.
            pixel.coverage = static_cast<double>(covered) / (samples * samples);
            // With no covered samples, the colour stays black and no division by zero happens.
            if (covered > 0)
                pixel.colour = {sum.r / covered, sum.g / covered, sum.b / covered};
        }
    }
    return pixels;
}

Rgb Mix(Rgb from, Rgb to, double amount)
{
    // The amount is not clamped: 0 gives from, 1 gives to, and values outside 0 to 1 extrapolate.
    return {from.r + (to.r - from.r) * amount, from.g + (to.g - from.g) * amount, from.b + (to.b - from.b) * amount};
}

const Palette& Standard16()
{
    static const Palette palette{{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                 {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                 {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                 {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    return palette;
}

const Palette& Standard256()
{
    static const Palette palette = [] {
        Palette colours = Standard16();
        // Entries 16 to 231 step each channel by 51 (0 to 255), with red changing slowest.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.push_back({static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                                       static_cast<std::uint8_t>(b * 51)});
        for (int grey = 1; grey <= 24; ++grey) {
            // Integer division gives greys from 10 (grey 1) to 244 (grey 24), which leaves out
            // pure black and pure white.
            const auto level = static_cast<std::uint8_t>(grey * 255 / 25);
            colours.push_back({level, level, level});
        }
        return colours;
    }();
    return palette;
}

std::uint8_t Nearest(const Palette& palette, Rgb colour)
{
    std::size_t best = 0;
    double bestDistance = 1e300;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double dr = palette[i][0] - colour.r;
        const double dg = palette[i][1] - colour.g;
        const double db = palette[i][2] - colour.b;
        const double distance = dr * dr + dg * dg + db * db;
        // A strict comparison keeps the earlier index on ties. An empty palette returns 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace artwork
