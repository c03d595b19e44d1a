// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <array>
#include <optional>
#include <string>

namespace colour {

/// The forms in which a page writes a colour.
enum class ColourForm { Code, HashCode, Rgb, Hsl };

inline constexpr std::array kColourForms{ColourForm::Code, ColourForm::HashCode, ColourForm::Rgb, ColourForm::Hsl};

/// The colour in that form: "FF8000", "#FF8000", "rgb(255, 128, 0)" or "hsl(30, 100%, 50%)".
/// Hue in whole degrees 0..359, saturation and lightness in whole percent, each rounded
/// half away from zero; a grey is "hsl(0, 0%, L%)".
std::string FormText(ColourForm form, ColourValue colour);

/// The red, green and blue components of a colour value.
std::array<int, 3> Components(ColourValue colour);

/// The colour value of three channels 0..255.
ColourValue ColourOf(const std::array<Channel, 3>& channels);

/// The colour of three components from 0 to 1, as a desktop reports a picked colour: each
/// rounded to the nearest of 0..255 (0.07058 is 18) and held there; none if one is not finite.
std::optional<ColourValue> ColourOfFractions(double red, double green, double blue);

}  // namespace colour
