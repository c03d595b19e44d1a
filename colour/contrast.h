// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <optional>
#include <vector>

namespace colour {

/// How well normal text reads on a ground, by the contrast ratio of WCAG 2.x.
enum class ContrastLevel { TooLow, AA, AAA };

/// The relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(ColourValue colour);

/// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance over the darker's: 1 to 21.
double ContrastRatio(ColourValue a, ColourValue b);

/// AAA from 7, AA from 4.5, decided on the exact ratio.
ContrastLevel LevelOf(double ratio);

/// The ratio cut, not rounded, to hundredths, as it is shown: a ratio just below a level's
/// threshold never shows the threshold (4.4999 is 4.49).
double CutToHundredths(double ratio);

/// What WCAG 2 says of text on a background, each use decided on the exact ratio.
struct WcagVerdict
{
    double ratio = 1;
    bool normalAA = false;  // from 4.5
    bool normalAAA = false;  // from 7
    bool largeAA = false;  // from 3: 24 px, or 18.66 px bold
    bool largeAAA = false;  // from 4.5
    bool graphics = false;  // from 3: graphics and controls
};
WcagVerdict Wcag(ColourValue text, ColourValue background);

/// The lightness contrast of text on a background by APCA-W3 0.0.98G-4g, the draft of WCAG 3:
/// positive for dark text on a light background, negative for light on dark; 0 to about 106.
double ApcaLc(ColourValue text, ColourValue background);

/// What the Lc suffices for by APCA's bronze levels, decided on its exact size.
struct ApcaVerdict
{
    bool body = false;  // from 75
    bool large = false;  // large and bold text, from 60
    bool headline = false;  // from 45
    bool nonText = false;  // from 30
};
ApcaVerdict ApcaUses(double lc);

/// WCAG 2's thresholds: large text and graphics, normal text AA, normal text AAA.
inline constexpr double kThresholds[] = {3, 4.5, 7};

/// A translucent colour laid over another, as a browser lays it: each sRGB channel
/// alpha × colour + (1 − alpha) × under, rounded to the nearest of 0..255.
ColourValue LaidOver(ColourValue colour, double alpha, ColourValue under);

/// Text and background as a page shows them: a translucent background laid over the page's
/// white canvas, and a translucent text over that background.
struct ShownPair
{
    ColourValue text = 0;
    ColourValue background = 0;
    bool textLaid = false;
    bool backgroundLaid = false;
};
ShownPair AsShown(ColourValue text, double textAlpha, ColourValue background, double backgroundAlpha);

/// For a translucent text colour, the lowest opacity, in hundredths, at which the same colour
/// laid over the background reaches the ratio; none where even opaque it does not.
std::optional<double> LowestPassingAlpha(ColourValue text, ColourValue background, double backgroundAlpha,
                                         double ratio);

/// Which way a suggestion moves the text colour's lightness.
enum class Lighter { No, Yes };

/// The text colour nearest to the given one whose contrast on the background reaches the
/// ratio: the same OKLCh hue and chroma (the chroma lowered only where the colour would
/// leave sRGB) with the lightness moved, lighter or darker, just as far as it must be, so
/// that no colour between the two on that path reaches it. None where no lightness that way
/// reaches it.
std::optional<ColourValue> NearestPassing(ColourValue text, ColourValue background, double ratio, Lighter way);

/// For a threshold the pair falls short of, the nearest text colours that reach it, each
/// way; none where no lightness that way does.
struct Suggestions
{
    double threshold = 0;
    std::optional<ColourValue> lighter;
    std::optional<ColourValue> darker;
};
std::vector<Suggestions> SuggestionsFor(ColourValue text, ColourValue background);

/// A pair judged once, as the page shows it: what the contrast window and the command line's
/// text and JSON each write out.
struct ContrastReport
{
    ShownPair shown;
    WcagVerdict wcag;
    double lc = 0;
    ApcaVerdict apca;
    std::vector<Suggestions> suggestions;
};
ContrastReport Judge(const ShownPair& shown);

}  // namespace colour
