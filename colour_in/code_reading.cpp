// SPDX-License-Identifier: MIT
#include "code_reading.h"

#include "desktop/note.h"

namespace {

// Both entry points share this reader. It parses the text once. If nothing parses, the note is the
// refusal for the source and the result is empty. Otherwise any remark is shown before the colour
// is returned. The opacity argument only decides whether a translucent colour earns a remark.
std::optional<colour::ReadColour> Read(QWidget* control, const QString& text, CodeSource source, Opacity opacity)
{
    const auto read = colour::ReadColourText(text.toStdString());
    if (!read) {
        desktop::ShowNote(control, Refusal(source));
        return std::nullopt;
    }
    if (const QString remark = Remark(*read, opacity); !remark.isEmpty())
        desktop::ShowNote(control, remark);
    return read;
}

}  // namespace

std::optional<colour::ColourValue> ReadCode(QWidget* control, const QString& text, CodeSource source)
{
    const auto read = Read(control, text, source, Opacity::Dropped);
    // Only the colour part of the read is kept, so whatever else the read holds, such as its
    // opacity, goes no further.
    return read ? std::optional(read->colour) : std::nullopt;
}

std::optional<colour::ReadColour> ReadTranslucentCode(QWidget* control, const QString& text, CodeSource source)
{
    return Read(control, text, source, Opacity::Kept);
}
