// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace artwork {

struct Rgb
{
    double r = 0;
    double g = 0;
    double b = 0;
};

/// A picture as a function: the colour at a point of the square [-1, 1]², x to the right
/// and y downwards, or nothing where the picture is transparent.
using Shader = std::function<std::optional<Rgb>(double x, double y)>;

/// One pixel: its colour, averaged over the covered samples, and how much of it is covered.
struct Pixel
{
    Rgb colour;
    double coverage = 0;
};

/// Samples the shader on a grid of samples x samples points in each of size x size pixels.
std::vector<Pixel> Render(int size, int samples, const Shader& shader);

Rgb Mix(Rgb from, Rgb to, double amount);

using Palette = std::vector<std::array<std::uint8_t, 3>>;

/// The standard 16 colours, in their usual order.
const Palette& Standard16();

/// The 16 standard colours, a 6 x 6 x 6 colour cube and 24 greys.
const Palette& Standard256();

/// The index of the nearest palette colour; ties go to the lower index.
std::uint8_t Nearest(const Palette& palette, Rgb colour);

}  // namespace artwork
