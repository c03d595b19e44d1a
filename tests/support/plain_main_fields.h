// SPDX-License-Identifier: MIT
#pragma once

#include "colour/main_fields.h"

#include <array>
#include <string>
#include <vector>

namespace colour {

/// The main window's bars, fields and swatch as plain values; with a log, it also records
/// every access in order ("read redBar", "write redDecimalField 10", "write swatch 32778").
class PlainMainFields final : public MainFields
{
public:
    std::array<Channel, 3> bars{};
    std::array<std::string, 7> fields;
    ColourValue swatch = 0x00FFFFFF;
    std::vector<std::string>* log = nullptr;

    Channel BarValue(Bar bar) override;
    std::string FieldText(Field field) override;
    void SetFieldText(Field field, std::string_view text) override;
    void SetSwatchColour(ColourValue colour) override;

    std::string& operator[](Field field) { return fields[static_cast<std::size_t>(field)]; }
    Channel& operator[](Bar bar) { return bars[static_cast<std::size_t>(bar)]; }

private:
    void Record(std::string entry);
};

/// The control's name in the main window, as the log writes it.
std::string_view NameOf(Bar bar);
std::string_view NameOf(Field field);

}  // namespace colour
