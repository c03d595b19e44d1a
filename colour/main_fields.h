// SPDX-License-Identifier: MIT
#pragma once

#include "channel_codes.h"

#include <string>
#include <string_view>

namespace colour {

/// The main window's colour bars.
enum class Bar { Red, Green, Blue };

/// Its text fields: each channel in decimal, then each in hexadecimal, then the colour code.
enum class Field { RedDecimal, GreenDecimal, BlueDecimal, RedHex, GreenHex, BlueHex, Code };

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
