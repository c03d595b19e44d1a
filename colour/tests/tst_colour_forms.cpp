// SPDX-License-Identifier: MIT
// The forms in which a colour leaves the program, written with the fewest decimals that
// read back to it, and the colour of a portal's fractions.
#include "colour/colour_forms.h"
#include "colour/colour_reading.h"

#include "test_strings.h"

#include <QTest>
#include <optional>

using namespace colour;

// Registers std::string as a Qt meta-type so that it can be a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(std::string)

namespace {

// A colour as a page writes it, 0xRRGGBB.
ColourValue Web(std::uint32_t rgb)
{
    // Swaps the outer bytes: 0xFF8000 becomes 0x0080FF, with red in the low byte as ColourValue
    // keeps it.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

ColourValue Rgb(int r, int g, int b)
{
    // Red goes in the low byte and blue in the high. Rgb(255, 128, 0) is 255 + 256 × 128 = 33023,
    // the same value that Web(0xFF8000) gives.
    return static_cast<ColourValue>(r + 256 * g + 65536 * b);
}

}  // namespace

// Checks FormText's texts for a ColourValue and the rounding of ColourOfFractions. It also checks
// that written HSL reads back through ReadColourText to the same colour.
class TestColourForms : public QObject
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
        // 119/255 is 46.67% lightness. A whole 47% reads back as another grey, as the misses below
        // show, so one decimal is written.
        row("grey 777777, lightness needs a decimal", Rgb(119, 119, 119), "777777", "rgb(119, 119, 119)",
            "hsl(0, 0%, 46.7%)");
        row("grey 808080", Rgb(128, 128, 128), "808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)");
        row("hue 329.88, whole 330 gives it", Rgb(255, 0, 128), "FF0080", "rgb(255, 0, 128)", "hsl(330, 100%, 50%)");
        // Rounded to a whole number, 359.76 becomes 360, which is hue 0 and drops blue's 1; 359.8
        // keeps it.
        row("hue 359.76, 0 would lose the blue", Rgb(255, 0, 1), "FF0001", "rgb(255, 0, 1)", "hsl(359.8, 100%, 50%)");
        row("hue 0.5", Rgb(120, 1, 0), "780100", "rgb(120, 1, 0)", "hsl(0.5, 100%, 23.5%)");
        // Ties round up: 112.5 is written as 113, and 87.5% in the next row as 88%.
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
        // HashCode is the Code text with a leading "#".
        QCOMPARE(FormText(ColourForm::HashCode, colour), "#" + code);
        QCOMPARE(FormText(ColourForm::Rgb, colour), rgb);
        QCOMPARE(FormText(ColourForm::Hsl, colour), hsl);
    }

    void colourOfFractions_data()
    {
        QTest::addColumn<double>("red");
        QTest::addColumn<double>("green");
        QTest::addColumn<double>("blue");
        QTest::addColumn<std::optional<ColourValue>>("colour");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // Each fraction is scaled by 255 and rounded to the nearest whole number, so 128/255 gives
        // back 128.
        QTest::newRow("exact") << 1.0 << 128 / 255.0 << 0.0 << std::optional(Rgb(255, 128, 0));
        // 0.07058 × 255 = 17.998, which rounds to 18, where cutting would give 17.
        QTest::newRow("rounded, not cut: 0.07058 is 18") << 0.07058 << 0.0 << 0.0 << std::optional(Rgb(18, 0, 0));
        QTest::newRow("just below x/255")
            << 17.9999 / 255 << 254.9999 / 255 << 0.5 / 255 - 1e-9 << std::optional(Rgb(18, 255, 0));
        QTest::newRow("held to 0..255") << -0.5 << 1.5 << 1.0 << std::optional(Rgb(0, 255, 255));
        // Huge values are clamped like small ones, to 255 or 0, rather than spilling over the
        // channel.
        QTest::newRow("far out of range") << 1e300 << -1e300 << 1e17 << std::optional(Rgb(255, 0, 255));
        QTest::newRow("not a number") << nan << 0.0 << 0.0 << std::optional<ColourValue>();
        // A NaN or an infinite fraction gives no colour at all, which is an empty optional.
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

    // Each number with as few decimals as give the colour back: whole numbers where they do,
    // one decimal more where they do not; a grey without hue or chroma.
    void writesWithTheFewestDecimals_data()
    {
        QTest::addColumn<ColourValue>("colour");
        QTest::addColumn<ColourForm>("form");
        QTest::addColumn<std::string>("text");
        const auto row = [](const char* name, std::uint32_t rgb, ColourForm form, const char* text) {
            QTest::newRow(name) << Web(rgb) << form << std::string(text);
        };
        row("FF8000 hsl, whole", 0xFF8000, ColourForm::Hsl, "hsl(30, 100%, 50%)");
        row("FF8000 hwb, whole", 0xFF8000, ColourForm::Hwb, "hwb(30 0% 0%)");
        // A lightness of 1/510 is about 0.196%. Written as 0% it would read back as black, so 0.2%
        // is written.
        row("000001 hsl", 0x000001, ColourForm::Hsl, "hsl(240, 100%, 0.2%)");
        row("777777 hsl", 0x777777, ColourForm::Hsl, "hsl(0, 0%, 46.7%)");
        row("FEFEFE hsl", 0xFEFEFE, ColourForm::Hsl, "hsl(0, 0%, 99.6%)");
        // A grey has no chroma, so both chroma and hue are written as 0.
        row("808080 oklch, a grey", 0x808080, ColourForm::Oklch, "oklch(60% 0 0)");
        row("black oklch", 0x000000, ColourForm::Oklch, "oklch(0% 0 0)");
        // Not 100 %: CSS's gamut mapping makes any such lightness white.
        row("FFFFFA oklch, just below white", 0xFFFFFA, ColourForm::Oklch, "oklch(99.9% 0.007 107)");
        // Rounded to one decimal, 99.97 would be 100%, which reads as white, so the lightness
        // keeps two decimals.
        row("FFFFFE oklch", 0xFFFFFE, ColourForm::Oklch, "oklch(99.97% 0.001 106)");
        row("white oklch", 0xFFFFFF, ColourForm::Oklch, "oklch(100% 0 0)");
        row("white hwb", 0xFFFFFF, ColourForm::Hwb, "hwb(0 100% 0%)");
        row("orange's name", 0xFFA500, ColourForm::Name, "orange");
        // 00FFFF has two names, and the first of them is written.
        row("aqua and cyan: the first", 0x00FFFF, ColourForm::Name, "aqua");
        // A colour without a name gives an empty text.
        row("no name", 0x123456, ColourForm::Name, "");
        row("rgb", 0x123456, ColourForm::Rgb, "rgb(18, 52, 86)");
        row("hash code", 0x0A0B0C, ColourForm::HashCode, "#0A0B0C");
    }
    void writesWithTheFewestDecimals()
    {
        QFETCH(ColourValue, colour);
        QFETCH(ColourForm, form);
        QFETCH(std::string, text);
        QCOMPARE(FormText(form, colour), text);
    }

    // The whole-number texts that the program once wrote, which give other colours.
    void wholeNumbersThatMissAreNotWritten_data()
    {
        QTest::addColumn<ColourValue>("colour");
        QTest::addColumn<QString>("whole");
        QTest::newRow("000001") << Web(0x000001) << QStringLiteral("hsl(240, 100%, 0%)");
        QTest::newRow("777777") << Web(0x777777) << QStringLiteral("hsl(0, 0%, 47%)");
        QTest::newRow("0078D7") << Web(0x0078D7) << QStringLiteral("hsl(207, 100%, 42%)");
        QTest::newRow("C0FFEE") << Web(0xC0FFEE) << QStringLiteral("hsl(164, 100%, 88%)");
    }
    void wholeNumbersThatMissAreNotWritten()
    {
        QFETCH(ColourValue, colour);
        QFETCH(QString, whole);
        // Each whole-number text must read back to a different colour; otherwise the row would
        // prove nothing.
        QVERIFY(ReadColourText(whole.toStdString())->colour != colour);
        const std::string written = FormText(ColourForm::Hsl, colour);
        QVERIFY(written != whole.toStdString());
        // The text actually written differs from the whole-number one and reads back to the exact
        // colour.
        QCOMPARE(ReadColourText(written)->colour, colour);
    }
};

// No QApplication is created, so the cases need no GUI.
QTEST_APPLESS_MAIN(TestColourForms)
#include "tst_colour_forms.moc"
