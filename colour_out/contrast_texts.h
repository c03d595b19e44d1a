// SPDX-License-Identifier: MIT
#pragma once

#include "colour/contrast.h"

#include <QStringList>

/// A contrast ratio as the program shows it: cut, not rounded, to hundredths, with a Swedish
/// decimal comma ("4,49" for 4.4989), so that it never shows a level's threshold it misses.
QString RatioText(double ratio);

/// What was laid over what before the contrast was worked out, a line each: "Texten lagd över
/// bakgrunden: 9E9E9E", "Bakgrunden lagd över vitt: …"; none for opaque colours.
QStringList LaidLines(const colour::ShownPair& shown);

/// What a threshold's row says where no text colour either way reaches it.
QString NoneReaches(double threshold);
