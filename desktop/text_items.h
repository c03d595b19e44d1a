// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace desktop {

/// A piece of a text, as a screen reader asks for it by AT-SPI's GetText*Offset.
struct TextItem
{
    QString text;
    int start = 0;
    int end = 0;

    bool operator==(const TextItem&) const = default;
};

/// AT-SPI's text boundaries: a character, a word's start or end, a sentence's, a line's.
enum class TextBoundary : uint { Character, WordStart, WordEnd, SentenceStart, SentenceEnd, LineStart, LineEnd };

/// The word, sentence or line at, before and after an offset within the text, each found in
/// steps that always move on, so that it answers at once for any text (Qt's own search never
/// ends where a text starts with no word, such as "#f80" or " f80"). A character is not
/// asked for here. Where there is none, an empty item at the offset's side of the text.
TextItem ItemAt(const QString& text, TextBoundary boundary, int offset);
TextItem ItemBefore(const QString& text, TextBoundary boundary, int offset);
TextItem ItemAfter(const QString& text, TextBoundary boundary, int offset);

}  // namespace desktop
