// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

class QWidget;

/// Gives the swatch a tooltip and an accessible description of its colour: the code, and
/// the contrast of black and of white text on it with the level each reaches
/// ("Färgkod FF8000 · svart text 8,33:1 (AAA) · vit text 2,51:1 (för låg)").
void DescribeSwatch(QWidget* swatch, colour::ColourValue colour);
