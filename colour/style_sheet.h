// SPDX-License-Identifier: MIT
#pragma once

#include "colour_reading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace colour {

/// What a style sheet is written in: CSS, SCSS, Less, or an HTML page whose `<style>`
/// elements and `style=""` attributes hold CSS.
enum class SheetKind { Css, Scss, Less, Html };

/// One colour a sheet uses, as often as it is written, with its opacity.
struct SheetColour
{
    ReadColour colour;
    int count = 0;
    std::vector<int> lines;  // each line once, in order; the first line is 1
    std::string name;  // the custom property or variable that holds it alone, if any
    int group = 0;  // colours closer than a just-noticeable difference share a group
};

/// A rule that sets both a text colour and a plain background colour.
struct SheetPair
{
    std::string selector;
    int line = 0;
    ReadColour text;
    ReadColour background;
};

/// Everything read from a sheet. A sheet that was read only in part (its end lost in an
/// unterminated comment or string, nested past reason) says so and where.
struct SheetReading
{
    std::vector<SheetColour> colours;  // in the order they first appear
    std::vector<SheetPair> pairs;  // in the order of their rules
    bool partial = false;
    std::string whyPartial;  // Swedish, for the user
};

/// Reads every colour a sheet uses and every rule's text and background pair: any CSS
/// Color 4 form anywhere in a declaration's value (hex and functions anywhere, named colours
/// in properties that take colours), custom properties (and Sass's and Less's variables)
/// resolved within the sheet, a rule's own first, with their fallbacks, also colours built
/// from parts ("rgba(var(--rgb), var(--opacity))"); comments, strings and url() are never
/// read as colours. Never fails: what cannot be read is left out.
SheetReading ReadStyleSheet(std::string_view text, SheetKind kind);

/// The distance in OKLab below which two colours are one to the eye: CSS Color 4's
/// just-noticeable difference, which its gamut mapping works to.
inline constexpr double kJustNoticeable = 0.02;

/// Groups colours that lie within kJustNoticeable of the group's most used colour (opacity
/// counted as a fourth axis), numbering the groups from 0 in the order of their first colour.
void GroupNearColours(std::vector<SheetColour>& colours);

}  // namespace colour
