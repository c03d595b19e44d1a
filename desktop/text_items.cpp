// SPDX-License-Identifier: MIT
#include "text_items.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace desktop {

namespace {

// The text is always cut from the range itself, so callers only need to keep 0 <= start <= end <=
// length.
TextItem Item(const QString& text, int start, int end)
{
    return {text.mid(start, end - start), start, end};
}

// A line ends at a line break; the fields hold one line.
TextItem LineAt(const QString& text, int offset)
{
    // A break found here lies strictly before the offset. In "FF8000\n#f80", offset 6 (the break
    // itself) gives 0..7, so a line keeps its break, and offset 7 gives 7..11.
    const qsizetype before = offset > 0 ? text.lastIndexOf(u'\n', offset - 1) : -1;
    const qsizetype after = text.indexOf(u'\n', offset);
    const int start = static_cast<int>(before + 1);
    const int end = after < 0 ? static_cast<int>(text.size()) : static_cast<int>(after + 1);
    return Item(text, start, end);
}

// From the last start or end of an item at or before the offset to the next start of one,
// as Qt's own search goes, but with every step moving on.
TextItem WordOrSentenceAt(const QString& text, QTextBoundaryFinder::BoundaryType type, int offset)
{
    const int length = static_cast<int>(text.size());
    QTextBoundaryFinder finder(type, text);
    finder.setPosition(offset);
    // Walks back to a boundary where an item starts or ends, stopping at 0.
    qsizetype position = finder.position();
    while (position > 0
           && !(finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)))
        position = finder.toPreviousBoundary();
    // toPreviousBoundary gives -1 when there is none, and that counts as the text's start.
    const int start = static_cast<int>(std::max<qsizetype>(position, 0));
    finder.setPosition(start);
    // Moves on at least once, then on to the next boundary that starts an item, or to the text's
    // end.
    do
        position = finder.toNextBoundary();
    while (position >= 0 && position < length && !(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem));
    // With no further boundary (-1), the item ends at the text's end, and max keeps end from
    // falling before start.
    const int end = position < 0 ? length : static_cast<int>(position);
    return Item(text, start, std::max(start, end));
}

}  // namespace

TextItem ItemAt(const QString& text, TextBoundary boundary, int offset)
{
    const int length = static_cast<int>(text.size());
    // Offsets before or past the text answer as its first or last offset.
    offset = std::clamp(offset, 0, length);
    switch (boundary) {
    case TextBoundary::LineStart:
    case TextBoundary::LineEnd:
        return LineAt(text, offset);
    case TextBoundary::SentenceStart:
    case TextBoundary::SentenceEnd:
        // No item starts at the end, so the answer there is an empty item.
        return offset == length ? Item(text, length, length)
                                : WordOrSentenceAt(text, QTextBoundaryFinder::Sentence, offset);
    default:
        return offset == length ? Item(text, length, length)
                                : WordOrSentenceAt(text, QTextBoundaryFinder::Word, offset);
    }
}

TextItem ItemBefore(const QString& text, TextBoundary boundary, int offset)
{
    // The item before is the one that holds the character just before this item's start, cut off
    // where this one starts. At start 0 it is the empty item at 0.
    const TextItem at = ItemAt(text, boundary, offset);
    if (at.start <= 0)
        return {};
    const TextItem before = ItemAt(text, boundary, at.start - 1);
    return Item(text, before.start, std::min(before.end, at.start));
}

TextItem ItemAfter(const QString& text, TextBoundary boundary, int offset)
{
    const int length = static_cast<int>(text.size());
    const TextItem at = ItemAt(text, boundary, offset);
    // The item after is the one at this item's end, begun no earlier than that end. At the text's
    // end it is empty there.
    if (at.end >= length)
        return Item(text, length, length);
    const TextItem after = ItemAt(text, boundary, at.end);
    return Item(text, std::max(after.start, at.end), std::max(after.end, at.end));
}

}  // namespace desktop
