// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <string>
#include <string_view>

namespace colour {

/// The main window's colour bars, red, green and blue.
enum class Bar { HScroll1, HScroll2, HScroll3 };

/// Its text fields: decimal Text1..Text3, hexadecimal Text4..Text6, the code Text7.
enum class Field { Text1, Text2, Text3, Text4, Text5, Text6, Text7 };

/// What a bar update reads and writes of the main window, so that it runs on real
/// controls and on a plain model alike.
class MainFields
{
public:
    virtual ~MainFields() = default;

    virtual Channel BarValue(Bar bar) = 0;
    virtual std::string FieldText(Field field) = 0;
    virtual void SetFieldText(Field field, std::string_view text) = 0;
    virtual void SetSwatchColour(ColourValue colour) = 0;
};

}  // namespace colour
