// SPDX-License-Identifier: MIT
#include "plain_main_fields.h"

namespace colour {

std::string_view NameOf(Bar bar)
{
    // The enum's value is the index, so these names must keep the order red, green, blue.
    constexpr std::array<std::string_view, 3> names{"redBar", "greenBar", "blueBar"};
    return names[static_cast<std::size_t>(bar)];
}

std::string_view NameOf(Field field)
{
    // Indexed the same way: decimal fields 0 to 2, hex fields 3 to 5, then the code field.
    constexpr std::array<std::string_view, 7> names{"redDecimalField", "greenDecimalField", "blueDecimalField",
                                                    "redHexField",     "greenHexField",     "blueHexField",
                                                    "codeField"};
    return names[static_cast<std::size_t>(field)];
}

Channel PlainMainFields::BarValue(Bar bar)
{
    Record("read " + std::string(NameOf(bar)));
    return (*this)[bar];
}

std::string PlainMainFields::FieldText(Field field)
{
    Record("read " + std::string(NameOf(field)));
    return (*this)[field];
}

void PlainMainFields::SetFieldText(Field field, std::string_view text)
{
    // The entry is logged before the field changes, so the log keeps the order of accesses.
    Record("write " + std::string(NameOf(field)) + " " + std::string(text));
    (*this)[field] = text;
}

void PlainMainFields::SetSwatchColour(ColourValue colour)
{
    // The colour is logged in decimal: 0x800A, for example, is written "write swatch 32778".
    Record("write swatch " + std::to_string(colour));
    swatch = colour;
}

void PlainMainFields::Record(std::string entry)
{
    // With no log, nothing is recorded; the log belongs to the caller.
    if (log)
        log->push_back(std::move(entry));
}

}  // namespace colour
