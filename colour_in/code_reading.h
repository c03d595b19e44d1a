// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"
#include "colour/colour_reading.h"

#include <QString>

#include <optional>

class QWidget;

/// Where a colour's text came from, which its refusal names.
enum class CodeSource { Typed, Pasted };

/// What a refusal says: the forms that a colour can be written in.
QString Refusal(CodeSource source);

/// What reading a colour left out, or nothing: an opacity, or a colour outside sRGB.
QString Remark(const colour::ReadColour& read);

/// The colour of a text that came in by the control, read in every form a style sheet
/// writes. Where there is none, a note by the control says what it takes and nothing
/// changes; where reading it left something out (an opacity, or a colour outside sRGB), a
/// note says what.
std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, CodeSource source);
