// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <array>
#include <optional>

namespace colour {

/// Three components of a colour in some space: r, g, b from 0 to 1 in the RGB spaces, or
/// L, a, b in the Lab spaces.
using Triple = std::array<double, 3>;

/// sRGB's components from 0 to 1 (out of that range where a colour lies outside sRGB).
Triple SrgbOf(ColourValue colour);

/// The same in linear light, before sRGB's transfer function, and back.
Triple LinearOf(ColourValue colour);
Triple SrgbOfLinear(const Triple& linear);

/// The hue, saturation and lightness of CSS Color 4: hue in degrees (0 for a grey),
/// saturation and lightness from 0 to 1.
Triple HslOf(const Triple& srgb);
Triple SrgbOfHsl(double hue, double saturation, double lightness);

/// Hue, whiteness and blackness, the last two from 0 to 1.
Triple HwbOf(const Triple& srgb);
Triple SrgbOfHwb(double hue, double whiteness, double blackness);

/// OKLab, and its polar form OKLCh: L from 0 to 1, chroma, hue in degrees from 0 to 360;
/// from and to linear sRGB.
Triple OklabOf(const Triple& linear);
Triple LinearOfOklab(const Triple& oklab);
Triple OklchOf(const Triple& linear);
Triple OklabOfOklch(double lightness, double chroma, double hue);

/// CIE Lab with the D50 white, as CSS's lab() and lch() take it, L from 0 to 100; to linear sRGB.
Triple LinearOfLab(const Triple& lab);
Triple LabOfLch(double lightness, double chroma, double hue);

/// Display P3, as CSS's color() takes it, to linear sRGB.
Triple LinearOfDisplayP3(const Triple& p3);

/// Whether each component rounds to a channel of 0..255, so that nothing is lost by taking
/// the nearest colour.
bool InSrgb(const Triple& srgb);

/// The colour as CSS Color 4 maps one for display on an sRGB screen: a colour outside is
/// brought in by lowering its OKLCh chroma until clipping it changes it no more than can be
/// seen; white above the lightest and black below the darkest.
Triple IntoSrgb(const Triple& srgb);

/// The nearest colour of 0..255 channels: each component rounded, held to 0..255.
ColourValue NearestColour(const Triple& srgb);

/// The same from linear light, for a colour in sRGB; none for one outside. Each component
/// is placed among the 8-bit values' limits in linear light, so no transfer function is
/// worked out.
std::optional<ColourValue> NearestColourOfLinear(const Triple& linear);

/// Whether NearestColourOfLinear gives that colour, found without a search.
bool IsNearestOfLinear(const Triple& linear, ColourValue colour);

}  // namespace colour
