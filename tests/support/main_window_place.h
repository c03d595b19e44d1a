// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

/// Where the main window's client area lies at scale 1 on a screen it fits: its layout's
/// 3780, 2535 twips from the screen's corner, 8550 by 2550 twips, at 15 twips a pixel.
constexpr QRect kMainWindowClientArea(252, 169, 570, 170);
