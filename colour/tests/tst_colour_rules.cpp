// SPDX-License-Identifier: MIT
// The forms in which a colour leaves the program, the contrast of text on it, and the list
// of recent colours, as plain rules.
#include "colour/colour_forms.h"
#include "colour/contrast.h"
#include "colour/recent_colours.h"

#include "test_strings.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace colour;

// Lets std::string serve as a QTest column type.
Q_DECLARE_METATYPE(std::string)

namespace {

ColourValue Rgb(int r, int g, int b)
{
    // Red goes in the low byte and blue in the high, so Rgb(255, 128, 0) is 33023.
    return static_cast<ColourValue>(r + 256 * g + 65536 * b);
}

}  // namespace

// Covers the written forms, contrast ratios and levels, ColourOfFractions, and the recent-colour
// list's order, cap and loading from stored texts.
class TestColourRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forms_data()
    {
        QTest::addColumn<ColourValue>("colour");
        QTest::addColumn<std::string>("code");
        QTest::addColumn<std::string>("rgb");
        QTest::addColumn<std::string>("hsl");
        const auto row = [](const char* name, ColourValue colour, const char* code, const char* rgb, const char* hsl) {
            QTest::newRow(name) << colour << std::string(code) << std::string(rgb) << std::string(hsl);
        };
        row("black", Rgb(0, 0, 0), "000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)");
        row("white", Rgb(255, 255, 255), "FFFFFF", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)");
        row("orange", Rgb(255, 128, 0), "FF8000", "rgb(255, 128, 0)", "hsl(30, 100%, 50%)");
        row("red", Rgb(255, 0, 0), "FF0000", "rgb(255, 0, 0)", "hsl(0, 100%, 50%)");
        row("green", Rgb(0, 255, 0), "00FF00", "rgb(0, 255, 0)", "hsl(120, 100%, 50%)");
        row("blue", Rgb(0, 0, 255), "0000FF", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)");
        row("grey 777777, lightness needs a decimal", Rgb(119, 119, 119), "777777", "rgb(119, 119, 119)",
            "hsl(0, 0%, 46.7%)");
        row("grey 808080", Rgb(128, 128, 128), "808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)");
        row("hue 329.88, whole 330 gives it", Rgb(255, 0, 128), "FF0080", "rgb(255, 0, 128)", "hsl(330, 100%, 50%)");
        row("hue 359.76, 0 would lose the blue", Rgb(255, 0, 1), "FF0001", "rgb(255, 0, 1)", "hsl(359.8, 100%, 50%)");
        row("hue 0.5", Rgb(120, 1, 0), "780100", "rgb(120, 1, 0)", "hsl(0.5, 100%, 23.5%)");
        row("hue 112.5 rounds up", Rgb(3, 17, 1), "031101", "rgb(3, 17, 1)", "hsl(113, 89%, 3.5%)");
        row("saturation 87.5 rounds up", Rgb(30, 17, 2), "1E1102", "rgb(30, 17, 2)", "hsl(32, 88%, 6.3%)");
        row("light, saturation over the top half", Rgb(255, 255, 128), "FFFF80", "rgb(255, 255, 128)",
            "hsl(60, 100%, 75%)");
    }
    void forms()
    {
        QFETCH(ColourValue, colour);
        QFETCH(std::string, code);
        QFETCH(std::string, rgb);
        QFETCH(std::string, hsl);
        QCOMPARE(FormText(ColourForm::Code, colour), code);
        QCOMPARE(FormText(ColourForm::HashCode, colour), "#" + code);
        QCOMPARE(FormText(ColourForm::Rgb, colour), rgb);
        // HSL is written with the fewest decimals that read back to the colour, as the row names
        // spell out.
        QCOMPARE(FormText(ColourForm::Hsl, colour), hsl);
    }

    // Shown cut, never rounded up onto a threshold that the exact ratio misses.
    void ratioCutToHundredths_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("shown");
        // 126640 on white comes to just under 7, so it shows as 6.99 and never as 7.00.
        QTest::newRow("126640 on white") << ContrastRatio(Rgb(0x12, 0x66, 0x40), Rgb(255, 255, 255)) << 6.99;
        // Black on 148700 comes to just under 4.5, so it shows as 4.49.
        QTest::newRow("black on 148700") << ContrastRatio(Rgb(0x14, 0x87, 0x00), Rgb(0, 0, 0)) << 4.49;
        QTest::newRow("4.5 exactly") << 4.5 << 4.5;
        // nextafter gives the largest double below 7.
        QTest::newRow("just below 7") << std::nextafter(7.0, 0.0) << 6.99;
        // Exact hundredths are kept as they are, from the lowest ratio, 1, to the highest, 21.
        QTest::newRow("21") << 21.0 << 21.0;
        QTest::newRow("1") << 1.0 << 1.0;
    }
    void ratioCutToHundredths()
    {
        QFETCH(double, ratio);
        QFETCH(double, shown);
        QCOMPARE(CutToHundredths(ratio), shown);
    }

    // Computed by hand from the definition: L = 0.2126 R + 0.7152 G + 0.0722 B of the
    // linear components; FF8000's green is ((128/255 + 0.055) / 1.055)^2.4 = 0.21586.
    void contrast_data()
    {
        QTest::addColumn<ColourValue>("colour");
        QTest::addColumn<double>("luminance");
        QTest::addColumn<double>("onBlack");
        QTest::addColumn<double>("onWhite");
        QTest::addColumn<ContrastLevel>("blackLevel");
        QTest::addColumn<ContrastLevel>("whiteLevel");
        // The ratio is (lighter + 0.05) / (darker + 0.05): black on white is 1.05 / 0.05 = 21, and
        // black on black is 1.
        QTest::newRow("black") << Rgb(0, 0, 0) << 0.0 << 1.0 << 21.0 << ContrastLevel::TooLow << ContrastLevel::AAA;
        QTest::newRow("white") << Rgb(255, 255, 255) << 1.0 << 21.0 << 1.0 << ContrastLevel::AAA
                               << ContrastLevel::TooLow;
        // On black, (0.36698 + 0.05) / 0.05 = 8.3396; on white, 1.05 / 0.41698 = 2.5181.
        QTest::newRow("FF8000") << Rgb(255, 128, 0) << 0.36698 << 8.3396 << 2.5181 << ContrastLevel::AAA
                                << ContrastLevel::TooLow;
        QTest::newRow("777777, AA for black only")
            << Rgb(119, 119, 119) << 0.18447 << 4.6894 << 4.4782 << ContrastLevel::AA << ContrastLevel::TooLow;
        // Blue's luminance is its own coefficient, 0.0722, since its other channels are 0.
        QTest::newRow("0000FF") << Rgb(0, 0, 255) << 0.0722 << 2.444 << 8.5925 << ContrastLevel::TooLow
                                << ContrastLevel::AAA;
    }
    void contrast()
    {
        QFETCH(ColourValue, colour);
        QFETCH(double, luminance);
        QFETCH(double, onBlack);
        QFETCH(double, onWhite);
        QFETCH(ContrastLevel, blackLevel);
        QFETCH(ContrastLevel, whiteLevel);
        // The tolerances fit the number of digits that the expected values carry.
        QVERIFY(std::abs(RelativeLuminance(colour) - luminance) < 5e-5);
        QVERIFY(std::abs(ContrastRatio(colour, Rgb(0, 0, 0)) - onBlack) < 5e-4);
        QVERIFY(std::abs(ContrastRatio(Rgb(255, 255, 255), colour) - onWhite) < 5e-4);
        QCOMPARE(LevelOf(ContrastRatio(colour, Rgb(0, 0, 0))), blackLevel);
        // For black, this passes the darker colour first and still expects AAA, so the ratio does
        // not drop below 1 when the order is reversed.
        QCOMPARE(LevelOf(ContrastRatio(colour, Rgb(255, 255, 255))), whiteLevel);
    }

    // The level goes by the exact ratio: 4.4999 shows as 4,50 but is not AA.
    void levelsAtTheirEdges()
    {
        QCOMPARE(LevelOf(4.4999), ContrastLevel::TooLow);
        // AA starts at 4.5 itself and AAA at 7 itself.
        QCOMPARE(LevelOf(4.5), ContrastLevel::AA);
        QCOMPARE(LevelOf(6.9999), ContrastLevel::AA);
        QCOMPARE(LevelOf(7.0), ContrastLevel::AAA);
    }

    void colourOfFractions_data()
    {
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        QTest::addColumn<std::optional<ColourValue>>("colour");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("exact") << 1.0 << 128 / 255.0 << 0.0 << std::optional(Rgb(255, 128, 0));
        // 0.07058 × 255 = 17.998, which rounds to 18, not 17.
        QTest::newRow("rounded, not cut: 0.07058 is 18") << 0.07058 << 0.0 << 0.0 << std::optional(Rgb(18, 0, 0));
        QTest::newRow("just below x/255")
            << 17.9999 / 255 << 254.9999 / 255 << 0.5 / 255 - 1e-9 << std::optional(Rgb(18, 255, 0));
        QTest::newRow("held to 0..255") << -0.5 << 1.5 << 1.0 << std::optional(Rgb(0, 255, 255));
        QTest::newRow("far out of range") << 1e300 << -1e300 << 1e17 << std::optional(Rgb(255, 0, 255));
        QTest::newRow("not a number") << nan << 0.0 << 0.0 << std::optional<ColourValue>();
        // A NaN or an infinity gives an empty optional instead of a colour.
        QTest::newRow("infinite") << 0.0 << 0.0 << infinity << std::optional<ColourValue>();
    }
    void colourOfFractions()
    {
        QFETCH(double, red);
        QFETCH(double, green);
        QFETCH(double, blue);
        QFETCH(std::optional<ColourValue>, colour);
        QCOMPARE(ColourOfFractions(red, green, blue), colour);
    }

    void recentColours()
    {
        std::vector<ColourValue> recent;
        // WithRecent returns a new list with the colour at the front. After 1 to 14 are added, the
        // list holds 14 down to 3, which is twelve entries, so kRecentColours must be 12.
        for (ColourValue colour = 1; colour <= 14; ++colour)
            recent = WithRecent(recent, colour);
        QCOMPARE(recent.size(), kRecentColours);
        QCOMPARE(recent.front(), ColourValue(14));
        QCOMPARE(recent.back(), ColourValue(3));

        recent = WithRecent(recent, 10);  // moves to the front, not in twice
        QCOMPARE(recent.size(), kRecentColours);
        QCOMPARE(recent.front(), ColourValue(10));
        // A colour already in the list moves to the front instead of being added twice, so the
        // size stays at the cap.
        QCOMPARE(std::ranges::count(recent, ColourValue(10)), 1);
    }

    void recentFromStoredTexts()
    {
        std::vector<std::string> texts{"FF8000", "junk", "", "#00ff00", "FF8000", "12345", "0000FFFF", "ff8000 "};
        // Only "FF8000" and "#00ff00" are kept. The second "FF8000" is a duplicate, and five
        // digits, eight digits and a trailing blank are refused, though ReadColourText accepts
        // eight digits and blanks.
        QCOMPARE(RecentFromTexts(texts), (std::vector<ColourValue>{Rgb(255, 128, 0), Rgb(0, 255, 0)}));

        // 10000 bad texts come before 20 good codes.
        texts.assign(10000, "zz");
        for (int i = 0; i < 20; ++i)
            texts.push_back(FormText(ColourForm::Code, Rgb(i, 0, 0)));
        const auto recent = RecentFromTexts(texts);
        QCOMPARE(recent.size(), kRecentColours);
        // The good codes are still found, and the first of them, black, stays at the front: texts
        // are kept in the order given, and the list stops at kRecentColours.
        QCOMPARE(recent.front(), Rgb(0, 0, 0));
    }
};

// No QApplication is created, so the cases need no GUI.
QTEST_APPLESS_MAIN(TestColourRules)
#include "tst_colour_rules.moc"
