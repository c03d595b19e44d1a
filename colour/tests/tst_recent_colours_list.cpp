// SPDX-License-Identifier: MIT
// The rules of the list of recent colours: its length, its order, and what it keeps of
// the texts stored.
#include "colour/colour_forms.h"
#include "colour/recent_colours.h"

#include "test_strings.h"

#include <QTest>
#include <algorithm>

using namespace colour;

Q_DECLARE_METATYPE(std::string)

namespace {

ColourValue Rgb(int r, int g, int b)
{
    return static_cast<ColourValue>(r + 256 * g + 65536 * b);
}

}  // namespace

class TestRecentColoursList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recentColours()
    {
        std::vector<ColourValue> recent;
        // Adds 1 to 14, each to the front. The list stops at kRecentColours, and the last one kept
        // is 3, so the two oldest, 1 and 2, have fallen off.
        for (ColourValue colour = 1; colour <= 14; ++colour)
            recent = WithRecent(recent, colour);
        QCOMPARE(recent.size(), kRecentColours);
        QCOMPARE(recent.front(), ColourValue(14));
        QCOMPARE(recent.back(), ColourValue(3));

        // Adding a colour already in the list moves it to the front. The length stays the same and
        // the colour appears only once.
        recent = WithRecent(recent, 10);  // moves to the front, not in twice
        QCOMPARE(recent.size(), kRecentColours);
        QCOMPARE(recent.front(), ColourValue(10));
        QCOMPARE(std::ranges::count(recent, ColourValue(10)), 1);
    }

    void recentFromStoredTexts()
    {
        // Junk, the empty text, and the five- and eight-digit texts give nothing. The second
        // FF8000 adds nothing new, and "#00ff00" is read with its hash. The result keeps the order
        // the texts were stored in.
        std::vector<std::string> texts{"FF8000", "junk", "", "#00ff00", "FF8000", "12345", "0000FFFF", "ff8000 "};
        QCOMPARE(RecentFromTexts(texts), (std::vector<ColourValue>{Rgb(255, 128, 0), Rgb(0, 255, 0)}));

        // 10,000 unreadable texts come before the 20 codes. The list still stops at kRecentColours
        // and starts with the first readable colour, black.
        texts.assign(10000, "zz");
        for (int i = 0; i < 20; ++i)
            texts.push_back(FormText(ColourForm::Code, Rgb(i, 0, 0)));
        const auto recent = RecentFromTexts(texts);
        QCOMPARE(recent.size(), kRecentColours);
        QCOMPARE(recent.front(), Rgb(0, 0, 0));
    }
};

QTEST_APPLESS_MAIN(TestRecentColoursList)
#include "tst_recent_colours_list.moc"
