// SPDX-License-Identifier: MIT
#pragma once

class QString;

/// A contrast ratio as the program shows it: cut, not rounded, to hundredths, with a Swedish
/// decimal comma ("4,49" for 4.4989), so that it never shows a level's threshold it misses.
QString RatioText(double ratio);
