// SPDX-License-Identifier: MIT
#include "code_reading.h"

#include "desktop/note.h"

std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, CodeSource source)
{
    const auto read = colour::ReadColourText(text.toStdString());
    if (!read) {
        desktop::ShowNote(control, Refusal(source));
        return std::nullopt;
    }
    if (const QString remark = Remark(*read); !remark.isEmpty())
        desktop::ShowNote(control, remark);
    return read->colour;
}
