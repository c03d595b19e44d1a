// SPDX-License-Identifier: MIT
#pragma once

#include "colour/colour_reading.h"

#include <QString>

/// Where a colour's text came from, which its refusal names.
enum class CodeSource { Typed, Pasted };

/// What a refusal says: the forms that a colour can be written in.
QString Refusal(CodeSource source);

/// What reading a colour left out, or nothing: an opacity, or a colour outside sRGB.
QString Remark(const colour::ReadColour& read);
