// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QString>

#include <optional>

class QWidget;

/// What a refusal says of the text that could not be read.
inline constexpr const char16_t* kTypedCode = u"Skriv en färgkod, som FF8000, #ff8000, #f80 eller FF 80 00.";
inline constexpr const char16_t* kPastedCode
    = u"Urklippet har ingen färgkod, som FF8000, #ff8000, #f80 eller FF 80 00.";

/// The colour of a code that came in by the control; where there is none, a note by the
/// control says what it takes, and nothing changes.
std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, const char16_t* refusal);
