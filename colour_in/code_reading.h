// SPDX-License-Identifier: MIT
#pragma once

#include "code_texts.h"

#include "colour/channel_codes.h"

#include <optional>

class QWidget;

/// The colour of a text that came in by the control, read in every form a style sheet
/// writes. Where there is none, a note by the control says what it takes and nothing
/// changes; where reading it left something out (an opacity dropped, or a colour outside
/// sRGB), a note says what.
std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, CodeSource source);

/// The same, with the colour's opacity kept.
std::optional<colour::ReadColour> ReadTranslucentCode(QWidget* control, const QString& text, CodeSource source);
