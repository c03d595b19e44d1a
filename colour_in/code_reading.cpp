// SPDX-License-Identifier: MIT
#include "code_reading.h"

#include "frame/note.h"

QString Refusal(CodeSource source)
{
    const QString forms = QStringLiteral("som FF8000, #ff8000, rgb(255 128 0), hsl(30 100% 50%) eller orange.");
    return source == CodeSource::Typed ? QStringLiteral("Skriv en färgkod, ") + forms
                                       : QStringLiteral("Urklippet har ingen färgkod, ") + forms;
}

QString Remark(const colour::ReadColour& read)
{
    QStringList remarks;
    if (read.outsideSrgb)
        remarks << QStringLiteral("Färgen låg utanför sRGB och har förts in i den, som en webbläsare visar den.");
    if (read.alphaIgnored)
        remarks << QStringLiteral("Genomskinligheten är inte med: en färgkod har ingen.");
    return remarks.join(u' ');
}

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
