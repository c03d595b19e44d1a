// SPDX-License-Identifier: MIT
// The words, sentences and lines a screen reader asks for, at every offset of texts that
// start with no word: each answered at once, and within the text.
#include "desktop/text_items.h"

#include <QTest>

using desktop::TextBoundary;
using desktop::TextItem;

// Lets TextItem serve as a QTest data column, compared by QTEST through its defaulted operator==.
Q_DECLARE_METATYPE(TextItem)

class TestTextItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Texts whose first character starts no word, such as a leading '#', blank or combining mark,
    // together with an empty text and texts of several sentences and lines.
    void everyOffsetOfEveryBoundary_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a code with #") << QStringLiteral("#f80");
        QTest::newRow("a blank first") << QStringLiteral(" f80");
        QTest::newRow("blanks only") << QStringLiteral("   ");
        QTest::newRow("a combining mark first") << QStringLiteral("\u0301F\u0301\u0301");
        // With a length of zero, every offset from -2 to 2 is clamped to 0, so each boundary and
        // finder must answer with an empty item there.
        QTest::newRow("empty") << QString();
        QTest::newRow("sentences") << QStringLiteral("Fel kod. Skriv #ff8000!  Eller rgb(255 128 0)?");
        QTest::newRow("two lines") << QStringLiteral("FF8000\n#f80");
    }
    void everyOffsetOfEveryBoundary()
    {
        QFETCH(QString, text);
        const int length = static_cast<int>(text.size());
        // Boundaries 1 to 6 run from WordStart to LineEnd, and 0, Character, is left out. A search
        // that never moved on would keep these loops from ending.
        for (uint boundary = 1; boundary <= 6; ++boundary) {
            // Two offsets past each end check that out-of-range offsets are clamped rather than
            // used as indexes.
            for (int offset = -2; offset <= length + 2; ++offset) {
                for (const auto find : {desktop::ItemBefore, desktop::ItemAt, desktop::ItemAfter}) {
                    const TextItem item = find(text, TextBoundary(boundary), offset);
                    // The range lies within the text and is never reversed, whatever the finder or
                    // offset.
                    QVERIFY(0 <= item.start && item.start <= item.end && item.end <= length);
                    QCOMPARE(item.text, text.mid(item.start, item.end - item.start));
                }
            }
        }
    }

    void itemsAroundACode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextBoundary>("boundary");
        QTest::addColumn<int>("offset");
        QTest::addColumn<TextItem>("before");
        QTest::addColumn<TextItem>("at");
        QTest::addColumn<TextItem>("after");
        const QString code = QStringLiteral("#f80");
        // In "#f80" the word search puts a boundary between '#' and 'f', so '#' is the item 0..1
        // with nothing before it, and "f80" follows as 1..4.
        QTest::newRow("# at 0") << code << TextBoundary::WordStart << 0 << TextItem{}
                                << TextItem{QStringLiteral("#"), 0, 1} << TextItem{QStringLiteral("f80"), 1, 4};
        QTest::newRow("the word, word end") << code << TextBoundary::WordEnd << 2 << TextItem{QStringLiteral("#"), 0, 1}
                                            << TextItem{QStringLiteral("f80"), 1, 4} << TextItem{QString(), 4, 4};
        // No item starts at the end: at and after are empty at 4, and before is the word that ends
        // there.
        QTest::newRow("at the end") << code << TextBoundary::WordStart << 4 << TextItem{QStringLiteral("f80"), 1, 4}
                                    << TextItem{QString(), 4, 4} << TextItem{QString(), 4, 4};
        QTest::newRow("the line") << code << TextBoundary::LineStart << 0 << TextItem{} << TextItem{code, 0, 4}
                                  << TextItem{QString(), 4, 4};
    }
    void itemsAroundACode()
    {
        QFETCH(QString, text);
        QFETCH(TextBoundary, boundary);
        QFETCH(int, offset);
        QTEST(desktop::ItemBefore(text, boundary, offset), "before");
        QTEST(desktop::ItemAt(text, boundary, offset), "at");
        QTEST(desktop::ItemAfter(text, boundary, offset), "after");
    }
};

QTEST_APPLESS_MAIN(TestTextItems)
#include "tst_text_items.moc"
