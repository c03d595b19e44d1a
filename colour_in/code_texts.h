// SPDX-License-Identifier: MIT
#pragma once

#include "colour/colour_reading.h"

#include <QString>

/// Where a colour's text came from, which its refusal names.
enum class CodeSource { Typed, Pasted };

/// What a refusal says: the forms that a colour can be written in.
QString Refusal(CodeSource source);

/// Whether the colour's opacity goes where it is used: a code has none, the contrast lays a
/// translucent colour over what lies below.
enum class Opacity { Dropped, Kept };

/// What reading a colour left out, or nothing: an opacity dropped, or a colour outside sRGB.
QString Remark(const colour::ReadColour& read, Opacity opacity = Opacity::Dropped);
