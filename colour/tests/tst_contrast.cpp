// SPDX-License-Identifier: MIT
// Text on a background: WCAG 2's ratio and levels worked out from its formula, APCA's Lc
// against its reference pairs, and the nearest text colour that reaches a ratio.
#include "colour/colour_spaces.h"
#include "colour/contrast.h"

#include <QTest>

using namespace colour;

namespace {

// A colour as a page writes it, 0xRRGGBB.
ColourValue Web(std::uint32_t rgb)
{
    // Swaps the outer bytes so red ends up in the low byte, the same layout Rgb builds. For
    // example, 0xFF8000 gives 0xFF + 0x8000 = 0x80FF, which is also Rgb(255, 128, 0).
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

ColourValue Rgb(int r, int g, int b)
{
    // Red fills the lowest byte, green the next and blue the third, so Rgb(0x12, 0x66, 0x40) is
    // 0x406612.
    return static_cast<ColourValue>(r + 256 * g + 65536 * b);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named X_data fills a table for X, one row per
// newRow, and X reads each column back with QFETCH under the same name and type.
class TestContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Ratios from (L1 + 0.05) / (L2 + 0.05) worked out by hand, shown cut to hundredths.
    void wcagLevels_data()
    {
        // Each row gives the ratio as CutToHundredths shows it, then the expected verdict for
        // normal and large text at AA and AAA. The graphics verdict is checked against the
        // large-text AA column.
        QTest::addColumn<ColourValue>("text");
        QTest::addColumn<ColourValue>("background");
        QTest::addColumn<double>("shown");
        QTest::addColumn<bool>("normalAA");
        QTest::addColumn<bool>("normalAAA");
        QTest::addColumn<bool>("largeAA");
        QTest::addColumn<bool>("largeAAA");
        // 4.478 misses 4.5 for normal AA but passes the 3:1 of large AA. It misses large AAA,
        // which needs 4.5.
        QTest::newRow("777777 on white: 4.478, fails AA")
            << Web(0x777777) << Web(0xFFFFFF) << 4.47 << false << false << true << false;
        QTest::newRow("767676 on white: 4.542, passes AA")
            << Web(0x767676) << Web(0xFFFFFF) << 4.54 << true << false << true << true;
        QTest::newRow("595959 on white: 7.005, passes AAA")
            << Web(0x595959) << Web(0xFFFFFF) << 7.00 << true << true << true << true;
        // Rounded, 4.4989 would show as 4.50. Cut, it shows as 4.49 and the verdict is still a
        // fail, so the levels must come from the exact ratio.
        QTest::newRow("0078D7 on white: 4.4989, fails AA")
            << Web(0x0078D7) << Web(0xFFFFFF) << 4.49 << false << false << true << false;
        QTest::newRow("126640 on white: 6.9993, fails AAA")
            << Web(0x126640) << Web(0xFFFFFF) << 6.99 << true << false << true << true;
        // A ratio of 1 fails even the lowest bar, large-text AA at 3:1.
        QTest::newRow("white on white") << Web(0xFFFFFF) << Web(0xFFFFFF) << 1.0 << false << false << false << false;
        QTest::newRow("black on white: 21") << Web(0x000000) << Web(0xFFFFFF) << 21.0 << true << true << true << true;
    }
    void wcagLevels()
    {
        QFETCH(ColourValue, text);
        QFETCH(ColourValue, background);
        QFETCH(double, shown);
        QFETCH(bool, normalAA);
        QFETCH(bool, normalAAA);
        QFETCH(bool, largeAA);
        QFETCH(bool, largeAAA);
        const WcagVerdict verdict = Wcag(text, background);
        QCOMPARE(CutToHundredths(verdict.ratio), shown);
        QCOMPARE(verdict.normalAA, normalAA);
        QCOMPARE(verdict.normalAAA, normalAAA);
        QCOMPARE(verdict.largeAA, largeAA);
        QCOMPARE(verdict.largeAAA, largeAAA);
        // Graphics is expected to agree with large-text AA in every row, since WCAG 2 puts both at
        // 3:1.
        QCOMPARE(verdict.graphics, largeAA);
        // QCOMPARE demands the identical double here, not one within a tolerance. The ratio must
        // therefore put the lighter luminance on top whichever argument it came in.
        QCOMPARE(Wcag(background, text).ratio, verdict.ratio);  // the same either way round
    }

    // APCA-W3's own figures: 63.056, -68.54, 58.146, -56.24.
    void apcaReferencePairs_data()
    {
        QTest::addColumn<ColourValue>("text");
        QTest::addColumn<ColourValue>("background");
        // Lc carries a sign: positive for dark text on a light background, negative for light text
        // on a dark one, as in the rows below.
        QTest::addColumn<double>("lc");
        QTest::newRow("888888 on FFFFFF") << Web(0x888888) << Web(0xFFFFFF) << 63.056;
        QTest::newRow("FFFFFF on 888888") << Web(0xFFFFFF) << Web(0x888888) << -68.54;
        QTest::newRow("000000 on AAAAAA") << Web(0x000000) << Web(0xAAAAAA) << 58.146;
        QTest::newRow("AAAAAA on 000000") << Web(0xAAAAAA) << Web(0x000000) << -56.24;
        // These greys differ by one step, so Lc must come out as 0 within the tolerance.
        QTest::newRow("alike: 0") << Web(0x777777) << Web(0x787878) << 0.0;
    }
    void apcaReferencePairs()
    {
        QFETCH(ColourValue, text);
        QFETCH(ColourValue, background);
        QFETCH(double, lc);
        // 0.005 is half a unit in the last place of figures such as -68.54. On failure the
        // computed Lc is printed.
        QVERIFY2(std::abs(ApcaLc(text, background) - lc) < 0.005,
                 qPrintable(QString::number(ApcaLc(text, background))));
    }

    void apcaUses()
    {
        // A negative Lc of 60 is expected to do for large text, headlines and non-text, but not
        // for body text.
        const ApcaVerdict at60 = ApcaUses(-60);
        QVERIFY(!at60.body && at60.large && at60.headline && at60.nonText);
        // Just under 30, every use fails.
        const ApcaVerdict below30 = ApcaUses(29.99);
        QVERIFY(!below30.body && !below30.large && !below30.headline && !below30.nonText);
        // 75 is enough for body text.
        QVERIFY(ApcaUses(75).body);
    }

    // The suggestion reaches the ratio, and the colour half a percentage point of OKLCh
    // lightness nearer to the text colour does not.
    void suggestionIsTheNearestThatPasses_data()
    {
        QTest::addColumn<ColourValue>("text");
        QTest::addColumn<ColourValue>("background");
        QTest::addColumn<double>("ratio");
        // Rows are written as web codes and turned into ColourValue through Web.
        const auto row = [](const char* name, std::uint32_t text, std::uint32_t background, double ratio) {
            QTest::newRow(name) << Web(text) << Web(background) << ratio;
        };
        row("777777 on white, AA", 0x777777, 0xFFFFFF, 4.5);
        row("0078D7 on white, AA", 0x0078D7, 0xFFFFFF, 4.5);
        row("126640 on white, AAA", 0x126640, 0xFFFFFF, 7);
        row("orange on white, AA", 0xFF8000, 0xFFFFFF, 4.5);
        // Yellow on white is tested at 3:1, the bar that graphics share with large text.
        row("yellow on white, graphics", 0xFFFF00, 0xFFFFFF, 3);
        row("blue on black, AAA", 0x0000FF, 0x000000, 7);
        row("grey on grey, AA", 0x808080, 0x909090, 4.5);
        row("red on navy, AA", 0xFF0000, 0x000080, 4.5);
    }
    void suggestionIsTheNearestThatPasses()
    {
        QFETCH(ColourValue, text);
        QFETCH(ColourValue, background);
        QFETCH(double, ratio);
        // Counts the directions that found a colour. At least one must, so every row has some
        // passing colour, lighter or darker.
        int suggestions = 0;
        // Both directions are tried. A direction in which no lightness reaches the ratio gives an
        // empty optional and is skipped.
        for (const Lighter way : {Lighter::Yes, Lighter::No}) {
            const auto suggested = NearestPassing(text, background, ratio, way);
            if (!suggested)
                continue;
            ++suggestions;
            QVERIFY(ContrastRatio(*suggested, background) >= ratio);
            // Half a percentage point of lightness nearer to the text colour: short of it.
            const Triple original = OklchOf(LinearOf(text));
            const double lightness = OklchOf(LinearOf(*suggested))[0];
            // The suggestion must lie on the asked-for side of the original lightness.
            QVERIFY(way == Lighter::Yes ? lightness > original[0] : lightness < original[0]);
            // Half a point (0.005) back toward the original text colour.
            const double nearer = lightness + (way == Lighter::Yes ? -0.005 : 0.005);
            // The check runs only if that step stays on the suggestion's side of the original. For
            // example, with an original at 0.600 and a lighter suggestion at 0.603, the step lands
            // on 0.598, the product is negative, and the check is skipped.
            if ((nearer - original[0]) * (lightness - original[0]) > 0) {
                // Rebuilds the stepped-back colour with the original chroma and hue, from OKLCh
                // through OKLab, linear light and sRGB to a ColourValue. That colour must miss the
                // ratio.
                const ColourValue before = NearestColour(
                    IntoSrgb(SrgbOfLinear(LinearOfOklab(OklabOfOklch(nearer, original[1], original[2])))));
                QVERIFY2(ContrastRatio(before, background) < ratio, "half a point nearer passes too");
            }
        }
        QVERIFY(suggestions > 0);
    }

    // On a grey path every grey is a stop: the suggestion is the first grey that way which
    // passes, found by trying them all.
    void greySuggestionsAgainstEveryGrey()
    {
        // For greys the lightness path runs through every grey value, so a brute-force walk can
        // give the exact answer.
        const auto grey = [](int value) { return Rgb(value, value, value); };
        // Backgrounds run from black to white with mid greys between.
        for (const int background : {0x00, 0x40, 0x77, 0x90, 0xFF}) {
            // Every third grey, 0, 3, … 255, gives 86 text values per background.
            for (int text = 0; text < 256; text += 3) {
                for (const double ratio : kThresholds) {
                    // Text that already passes is skipped, because a suggestion is only sought for
                    // failing text.
                    if (ContrastRatio(grey(text), grey(background)) >= ratio)
                        continue;
                    for (const Lighter way : {Lighter::Yes, Lighter::No}) {
                        // first stays empty if no grey on that side passes. NearestPassing must
                        // then give nullopt as well.
                        std::optional<ColourValue> first;
                        // Walks one grey value at a time from the text's own value. It stops at
                        // the first grey that passes or at the end of 0..255.
                        for (int other = text; other >= 0 && other < 256 && !first;
                             other += way == Lighter::Yes ? 1 : -1)
                            if (ContrastRatio(grey(other), grey(background)) >= ratio)
                                first = grey(other);
                        // On failure the message gives text and background as two hex digits each,
                        // plus the ratio.
                        QVERIFY2(NearestPassing(grey(text), grey(background), ratio, way) == first,
                                 qPrintable(QStringLiteral("%1 on %2 for %3:1")
                                                .arg(text, 2, 16, QLatin1Char('0'))
                                                .arg(background, 2, 16, QLatin1Char('0'))
                                                .arg(ratio)));
                    }
                }
            }
        }
    }

    // The cases where half-point steps overshot: the nearest passes, one more step did too.
    void suggestionsAtTheBoundary_data()
    {
        QTest::addColumn<ColourValue>("text");
        QTest::addColumn<ColourValue>("background");
        QTest::addColumn<Lighter>("way");
        QTest::addColumn<ColourValue>("suggested");
        // 5A5A5A has a luminance of about 0.102, so (0.102 + 0.05) / 0.05 ≈ 3.04. The next grey
        // down, 595959, gives about 2.98, so 5A is the first grey lighter than black that passes.
        QTest::newRow("black on black, 3:1") << Web(0x000000) << Web(0x000000) << Lighter::Yes << Web(0x5A5A5A);
        QTest::newRow("FF8000 on white, 3:1") << Web(0xFF8000) << Web(0xFFFFFF) << Lighter::No << Web(0xEE7100);
    }
    void suggestionsAtTheBoundary()
    {
        QFETCH(ColourValue, text);
        QFETCH(ColourValue, background);
        QFETCH(Lighter, way);
        QFETCH(ColourValue, suggested);
        // The exact colour is expected, not merely one that passes.
        QCOMPARE(NearestPassing(text, background, 3, way), std::optional(suggested));
        // Confirms that the expected colour itself reaches 3:1.
        QVERIFY(ContrastRatio(suggested, background) >= 3);
    }

    // Translucent text laid over its background, and a translucent background over white:
    // worked out from alpha × colour + (1 − alpha) × under and WCAG's formula.
    void translucentPairs_data()
    {
        // Each row gives the colours as given and as they show once laid over what is under them,
        // plus the ratio of the shown pair cut to hundredths.
        QTest::addColumn<ColourValue>("text");
        QTest::addColumn<double>("textAlpha");
        QTest::addColumn<ColourValue>("background");
        QTest::addColumn<double>("backgroundAlpha");
        QTest::addColumn<ColourValue>("shownText");
        QTest::addColumn<ColourValue>("shownBackground");
        QTest::addColumn<double>("ratio");
        // 255 × 0.62 = 158.1: 9E9E9E, luminance 0.3419: 1.05 / 0.3919 = 2.679.
        QTest::newRow("black at .38 on white") << Web(0x000000) << 0.38 << Web(0xFFFFFF) << 1.0 << Web(0x9E9E9E)
                                               << Web(0xFFFFFF) << 2.67;
        // 255 × 0.4 = 102: 666666, luminance 0.1329: 1.05 / 0.1829 = 5.742.
        QTest::newRow("black at 60 % on white") << Web(0x000000) << 0.6 << Web(0xFFFFFF) << 1.0 << Web(0x666666)
                                                << Web(0xFFFFFF) << 5.74;
        // 0x80 / 255 of white over black: 808080, luminance 0.2159: 0.2659 / 0.05 = 5.317.
        QTest::newRow("white at 80 (hex) on black") << Web(0xFFFFFF) << 128 / 255.0 << Web(0x000000) << 1.0
                                                    << Web(0x808080) << Web(0x000000) << 5.31;
        // The background first over white: 0000FF at .5 is 8080FF (127.5 rounds up); then black
        // at .5 over that: 404080. Luminances 0.2725 and 0.0632: 0.3225 / 0.1132 = 2.850.
        QTest::newRow("both translucent") << Web(0x000000) << 0.5 << Web(0x0000FF) << 0.5 << Web(0x404080)
                                          << Web(0x8080FF) << 2.84;
        // At alpha 1 nothing is blended. The pair and its 4.47 ratio match the 777777 row of the
        // level table.
        QTest::newRow("opaque stays") << Web(0x777777) << 1.0 << Web(0xFFFFFF) << 1.0 << Web(0x777777)
                                      << Web(0xFFFFFF) << 4.47;
    }
    void translucentPairs()
    {
        QFETCH(ColourValue, text);
        QFETCH(double, textAlpha);
        QFETCH(ColourValue, background);
        QFETCH(double, backgroundAlpha);
        QFETCH(ColourValue, shownText);
        QFETCH(ColourValue, shownBackground);
        QFETCH(double, ratio);
        const ShownPair shown = AsShown(text, textAlpha, background, backgroundAlpha);
        QCOMPARE(shown.text, shownText);
        QCOMPARE(shown.background, shownBackground);
        // The laid flags are expected to be set exactly when that colour's alpha is below 1.
        QCOMPARE(shown.textLaid, textAlpha < 1);
        QCOMPARE(shown.backgroundLaid, backgroundAlpha < 1);
        QCOMPARE(CutToHundredths(ContrastRatio(shown.text, shown.background)), ratio);
    }

    // Black laid over white as grey 255 × (1 − a), rounded: 767676 (118) is the lightest
    // that reaches 4.5:1, 595959 (89) 7:1.
    void lowestPassingAlpha()
    {
        // At 0.53, black leaves 255 × 0.47 = 119.85, which is grey 120 and short of 4.5:1. At 0.54
        // it leaves 117.3, grey 117, which is darker than 118 and passes.
        QCOMPARE(LowestPassingAlpha(Web(0x000000), Web(0xFFFFFF), 1, 4.5), std::optional(0.54));
        // At 0.65 the grey is 255 × 0.35 = 89.25, so 89 (595959), which passes 7:1. At 0.64 it is
        // 91.8, so 92, which is lighter than 89 and misses.
        QCOMPARE(LowestPassingAlpha(Web(0x000000), Web(0xFFFFFF), 1, 7), std::optional(0.65));
        // Fully opaque 777777 is only 4.478:1, so no alpha reaches 4.5 and the result is empty.
        QCOMPARE(LowestPassingAlpha(Web(0x777777), Web(0xFFFFFF), 1, 4.5), std::nullopt);
    }

    void noSuggestionWhereNoLightnessReaches()
    {
        // Nothing on mid grey reaches 7:1 but black, darker; nothing lighter does.
        QVERIFY(!NearestPassing(Web(0x777777), Web(0x777777), 7, Lighter::Yes));
        // Nothing is darker than black, so no darker suggestion exists.
        QVERIFY(!NearestPassing(Web(0x000000), Web(0x000000), 2, Lighter::No));
    }

    // Shown cut, never rounded up onto a threshold that the exact ratio misses.
    void ratioCutToHundredths_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("shown");
        // The exact ratio, 6.9993, must show as 6.99 and not 7.00.
        QTest::newRow("126640 on white") << ContrastRatio(Rgb(0x12, 0x66, 0x40), Rgb(255, 255, 255)) << 6.99;
        // The exact ratio is about 4.499, so it must show as 4.49 and not 4.50.
        QTest::newRow("black on 148700") << ContrastRatio(Rgb(0x14, 0x87, 0x00), Rgb(0, 0, 0)) << 4.49;
        QTest::newRow("4.5 exactly") << 4.5 << 4.5;
        // The largest double below 7 must still show as 6.99. A cut that lets floating error round
        // it up would wrongly reach 7.00.
        QTest::newRow("just below 7") << std::nextafter(7.0, 0.0) << 6.99;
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
        // Luminance runs from 0 to 1, so 21 = (1 + 0.05) / (0 + 0.05) is the largest ratio.
        QTest::newRow("black") << Rgb(0, 0, 0) << 0.0 << 1.0 << 21.0 << ContrastLevel::TooLow << ContrastLevel::AAA;
        QTest::newRow("white") << Rgb(255, 255, 255) << 1.0 << 21.0 << 1.0 << ContrastLevel::AAA
                               << ContrastLevel::TooLow;
        // Luminance is 0.2126 × 1 + 0.7152 × 0.21586 = 0.36698. On black that gives 0.41698 / 0.05
        // = 8.3396; on white, 1.05 / 0.41698 = 2.5181.
        QTest::newRow("FF8000") << Rgb(255, 128, 0) << 0.36698 << 8.3396 << 2.5181 << ContrastLevel::AAA
                                << ContrastLevel::TooLow;
        // 4.6894 on black reaches AA. 4.4782 on white falls short of 4.5.
        QTest::newRow("777777, AA for black only")
            << Rgb(119, 119, 119) << 0.18447 << 4.6894 << 4.4782 << ContrastLevel::AA << ContrastLevel::TooLow;
        // Only blue is lit, so the luminance is just its weight, 0.0722. On black that gives
        // 0.1222 / 0.05 = 2.444.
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
        // The tolerances match the precision of the hand-worked figures: five places for
        // luminance, four for the ratios.
        QVERIFY(std::abs(RelativeLuminance(colour) - luminance) < 5e-5);
        QVERIFY(std::abs(ContrastRatio(colour, Rgb(0, 0, 0)) - onBlack) < 5e-4);
        QVERIFY(std::abs(ContrastRatio(Rgb(255, 255, 255), colour) - onWhite) < 5e-4);
        // Black and white are passed here in the opposite order from the checks above; the ratio
        // is the same either way.
        QCOMPARE(LevelOf(ContrastRatio(colour, Rgb(0, 0, 0))), blackLevel);
        QCOMPARE(LevelOf(ContrastRatio(colour, Rgb(255, 255, 255))), whiteLevel);
    }

    // The level goes by the exact ratio: 4.4999 shows as 4,50 but is not AA.
    void levelsAtTheirEdges()
    {
        // Just under each threshold stays at the lower level. Reaching 4.5 or 7 exactly is enough.
        QCOMPARE(LevelOf(4.4999), ContrastLevel::TooLow);
        QCOMPARE(LevelOf(4.5), ContrastLevel::AA);
        QCOMPARE(LevelOf(6.9999), ContrastLevel::AA);
        QCOMPARE(LevelOf(7.0), ContrastLevel::AAA);
    }
};

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
