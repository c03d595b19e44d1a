// SPDX-License-Identifier: MIT
#include "code_reading.h"

#include "frame/note.h"

std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, CodeSource source)
{
    const auto read = colour::ReadColourText(text.toStdString());
    if (!read) {
        frame::ShowNote(control, Refusal(source));
        return std::nullopt;
    }
    if (const QString remark = Remark(*read); !remark.isEmpty())
        frame::ShowNote(control, remark);
    return read->colour;
}
