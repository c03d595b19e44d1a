// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <array>
#include <optional>
#include <string>

namespace colour {

/// The forms in which a page writes a colour.
enum class ColourForm { Code, HashCode, Rgb, Hsl, Hwb, Oklch, Name };

inline constexpr std::array kColourForms{ColourForm::Code, ColourForm::HashCode, ColourForm::Rgb, ColourForm::Hsl,
                                         ColourForm::Hwb,  ColourForm::Oklch,    ColourForm::Name};

/// The colour in that form: "FF8000", "#FF8000", "rgb(255, 128, 0)", "hsl(30, 100%, 50%)",
/// "hwb(30 0% 0%)", "oklch(73.19% 0.1858 52.98)", or its CSS name ("orange" for FFA500),
/// empty where CSS has none. Each number carries the fewest decimals with which the text,
/// converted as CSS Color 4 converts it and rounded to 0..255, gives this colour back; a
/// grey's hue and chroma are 0.
std::string FormText(ColourForm form, ColourValue colour);

/// The red, green and blue components of a colour value.
std::array<int, 3> Components(ColourValue colour);

/// The colour value of three channels 0..255.
ColourValue ColourOf(const std::array<Channel, 3>& channels);

/// The colour of three components from 0 to 1, as a desktop reports a picked colour: each
/// held to 0..1 and rounded to the nearest of 0..255 (0.07058 is 18, 1e300 is 255); none if
/// one is not finite.
std::optional<ColourValue> ColourOfFractions(double red, double green, double blue);

}  // namespace colour
