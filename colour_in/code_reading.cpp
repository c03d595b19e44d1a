// SPDX-License-Identifier: MIT
#include "code_reading.h"

#include "colour/colour_forms.h"
#include "frame/note.h"

std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, const char16_t* refusal)
{
    const auto channels = colour::ChannelsFromCode(text.toStdString());
    if (!channels) {
        frame::ShowNote(control, QString::fromUtf16(refusal));
        return std::nullopt;
    }
    return colour::ColourOf(*channels);
}
