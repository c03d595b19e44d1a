// SPDX-License-Identifier: MIT
#pragma once

#include "colour/colour_reading.h"
#include "colour/contrast.h"

#include <QJsonObject>
#include <QStringList>

/// A contrast ratio as the program shows it: cut, not rounded, to hundredths, with a Swedish
/// decimal comma ("4,49" for 4.4989), so that it never shows a level's threshold it misses.
QString RatioText(double ratio);

/// What was laid over what before the contrast was worked out, a line each: "Texten lagd över
/// bakgrunden: 9E9E9E", "Bakgrunden lagd över vitt: …"; none for opaque colours.
QStringList LaidLines(const colour::ShownPair& shown);

/// A colour's code, with two more digits for an opacity below 1, as a style sheet writes a
/// translucent colour: "00000061".
QString TranslucentCode(const colour::ReadColour& colour);

/// What a threshold's row says where no text colour either way reaches it.
QString NoneReaches(double threshold);

// A report as the contrast window writes it: its verdicts by WCAG 2 and by APCA, a line for
// each use with a mark and a word, and for each ratio a use fails, its suggestions.

/// "Kontrast 4,48:1 (WCAG 2)", then "  ✗ underkänd – normal text, AA (från 4,5:1)" for each use.
QStringList WcagLines(const colour::ContrastReport& report);

/// "APCA Lc 61,2, utkast till WCAG 3", then "  ✓ godkänd – rubriker (från 45)" for each use.
QStringList ApcaLines(const colour::ContrastReport& report);

/// A row of suggestions' name: "För 4,5:1".
QString ThresholdText(double threshold);

/// A suggested text colour, lighter or darker, with the ratio it reaches: "Mörkare 767676, 4,54:1".
QString SuggestionText(colour::Lighter way, colour::ColourValue suggested, const colour::ContrastReport& report);

// A report as the command line writes it.

/// The lines of `kromalo --contrast`.
QStringList ContrastLines(const colour::ContrastReport& report);

/// The object of `kromalo --contrast --json`, with the colours as they were given.
QJsonObject ContrastJson(const colour::ContrastReport& report, const colour::ReadColour& text,
                         const colour::ReadColour& background);
