// SPDX-License-Identifier: MIT
#include "colour_bar_update.h"

namespace colour {

namespace {

Field DecimalFieldOf(Bar bar)
{
    return static_cast<Field>(static_cast<int>(Field::RedDecimal) + static_cast<int>(bar));
}

Field HexFieldOf(Bar bar)
{
    return static_cast<Field>(static_cast<int>(Field::RedHex) + static_cast<int>(bar));
}

// The red update mixes from the decimal fields, so a number typed into green's or blue's takes
// part; a text that is no number stands for its bar's position instead.
Channel DecimalFieldChannel(MainFields& form, Bar bar)
{
    const auto typed = ChannelFromText(form.FieldText(DecimalFieldOf(bar)));
    return typed ? *typed : form.BarValue(bar);
}

ColourValue ColourFromDecimalFields(MainFields& form)
{
    const Channel red = DecimalFieldChannel(form, Bar::Red);
    const Channel green = DecimalFieldChannel(form, Bar::Green);
    const Channel blue = DecimalFieldChannel(form, Bar::Blue);
    return ComposeColour(red, green, blue);
}

ColourValue ColourFromBars(MainFields& form)
{
    const Channel red = form.BarValue(Bar::Red);
    const Channel green = form.BarValue(Bar::Green);
    const Channel blue = form.BarValue(Bar::Blue);
    return ComposeColour(red, green, blue);
}

}  // namespace

void UpdateBar(MainFields& form, Bar bar)
{
    // Like every control property, the position is read afresh at each use; nothing moves
    // the bar during an update, so all reads agree.
    form.SetFieldText(DecimalFieldOf(bar), DecimalText(form.BarValue(bar)));

    // Both range reads are made, also when the first test fails.
    const bool atLeastZero = form.BarValue(bar) >= 0;
    const bool belowSixteen = form.BarValue(bar) < 16;
    form.SetFieldText(HexFieldOf(bar), HexText(atLeastZero, belowSixteen, HexDigits(form.BarValue(bar))));

    const std::string red = form.FieldText(Field::RedHex);
    const std::string green = form.FieldText(Field::GreenHex);
    const std::string blue = form.FieldText(Field::BlueHex);
    form.SetFieldText(Field::Code, CodeText(red, green, blue));

    // Painted at every position, 0 included, so that the swatch never disagrees with the code.
    form.SetSwatchColour(bar == Bar::Red ? ColourFromDecimalFields(form) : ColourFromBars(form));
}

}  // namespace colour
