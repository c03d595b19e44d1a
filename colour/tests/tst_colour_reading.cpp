// SPDX-License-Identifier: MIT
// Colours read as a style sheet writes them: the expected colours come from CSS Color 4's
// formulas and examples, not from the program.
#include "colour/colour_forms.h"
#include "colour/colour_reading.h"
#include "colour/colour_spaces.h"
#include "colour/css_names.h"

#include "test_strings.h"

#include <QColor>
#include <QTest>

using namespace colour;

// Lets std::string serve as a QTest column type.
Q_DECLARE_METATYPE(std::string)

namespace {

QString Code(ColourValue colour)
{
    // Gives six hex digits as a QString, so a failing comparison prints a readable code.
    return QString::fromStdString(FormText(ColourForm::Code, colour));
}

}  // namespace

// Each text goes through ReadColourText. Accepted texts are checked by their code, by whether they
// are translucent and by whether they lay outside sRGB.
class TestColourReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("alphaIgnored");
        // Alpha defaults to false. Rows pass true where the text carries an alpha below one, which
        // the colour drops.
        const auto row = [](const char* text, const char* code, bool alpha = false) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(code) << alpha;
        };
        row("FF8000", "FF8000");
        row("#ff8000", "FF8000");
        row("#F80", "FF8800");
        row("#f80c", "FF8800", true);
        // An alpha of ff is fully opaque, so this row is not translucent.
        row("#ff8000ff", "FF8000");
        // Eight digits without "#" still read, with 80 as the alpha.
        row("ff800080", "FF8000", true);
        // Blanks between the hex pairs are skipped.
        row(" FF 80 00 ", "FF8000");
        row("rgb(255, 128, 0)", "FF8000");
        row("rgb(255 128 0)", "FF8000");
        row("RGB(255,128,0)", "FF8000");
        row("rgba(255, 128, 0, 1)", "FF8000");
        row("rgba(255, 128, 0, 0.5)", "FF8000", true);
        row("transparent", "000000", true);  // rgb(0 0 0 / 0)
        row("TRANSPARENT", "000000", true);
        row("rgb(255 128 0 / 50%)", "FF8000", true);
        row("rgb(100% 50% 0%)", "FF8000");  // 127.5 rounds up
        row("rgb(300 -20 0)", "FF0000");    // held to 0..255 as it is read
        row("rgb(none 128 0)", "008000");
        row("hsl(30, 100%, 50%)", "FF8000");
        // Saturation and lightness given without "%" read as percentages.
        row("hsl(30 100 50)", "FF8000");
        row("hsla(30deg, 100%, 50%, 0.3)", "FF8000", true);
        row("hsl(120deg 100% 25%)", "008000");  // CSS Color 4's own example
        // Half a turn, π radians and 200 grad each equal 180°, which is cyan.
        row("hsl(0.5turn 100% 50%)", "00FFFF");
        row("hsl(3.14159265rad 100% 50%)", "00FFFF");
        row("hsl(200grad 100% 50%)", "00FFFF");
        // Hues wrap around: −330 + 360 = 30.
        row("hsl(-330 100% 50%)", "FF8000");
        row("hwb(30 0% 0%)", "FF8000");
        row("hwb(0 100% 100%)", "808080");  // whiteness over blackness: a grey of w / (w + b)
        row("oklch(62.8% 0.2577 29.23)", "FF0000");
        // Lightness may be a number from 0 to 1 as well as a percentage.
        row("oklch(0.628 0.2577 29.23)", "FF0000");
        row("oklab(62.8% 0.2249 0.1258)", "FF0000");
        row("oklch(100% 0 0)", "FFFFFF");
        row("lab(54.29% 80.82 69.88)", "FF0000");
        row("lch(54.29% 106.84 40.85)", "FF0000");
        row("lab(100 0 0)", "FFFFFF");
        row("lab(0% 0 0)", "000000");
        row("color(srgb 1 0.5 0)", "FF8000");
        row("color(srgb 100% 50% 0%)", "FF8000");
        // 0.21586 is the linear value of 128/255, so this is FF8000 in linear light.
        row("color(srgb-linear 1 0.21586 0)", "FF8000");
        row("color(display-p3 1 1 1)", "FFFFFF");
        row("color(display-p3 0.6 0.6 0.6)", "999999");  // one white, one transfer function
        row("orange", "FFA500");
        row("RebeccaPurple", "663399");
        row("  NAVY  ", "000080");
        // A declaration also reads: the property name, the colon, "!important" and the ";" are
        // dropped.
        row("color: #ff8000;", "FF8000");
        row("background-color: rgb(255 128 0) !important;", "FF8000");
        row("--brand: oklch(62.8% 0.2577 29.23);", "FF0000");
    }
    void readsEveryForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, alphaIgnored);
        const auto read = ReadColourText(text.toStdString());
        QVERIFY(read);
        QCOMPARE(Code(read->colour), code);
        QCOMPARE(read->Translucent(), alphaIgnored);
        // None of these texts lies outside sRGB, so none of them needed mapping.
        QVERIFY(!read->outsideSrgb);
    }

    void refusesAnythingElse_data()
    {
        QTest::addColumn<QString>("text");
        // Each of these reads as nothing. They include wrong digit counts and missing or extra
        // components. There are also unclosed or absent brackets, an angle where rgb takes a
        // number, and colour spaces the reader does not accept. The rest are NaN, infinity,
        // overflowing lab values, trailing text, an empty declaration and a keyword that names no
        // fixed colour.
        for (const char* text :
             {"", "   ", "bogus", "orangey", "#12345", "#1234567", "#ggg", "rgb(1, 2)", "rgb(1 2 3 4)", "rgb(1 2 3 / )",
              "rgb(255 128 0", "rgb 255 128 0", "hsl(30%, 100%, 50%)", "rgb(10deg 0 0)", "oklch(70% 0.4)",
              "color(rec2020 1 0 0)", "color(1 0 0)", "cmyk(0 50 100 0)", "rgb(nan 0 0)", "rgb(inf 0 0)",
              "lab(50 1e308 1e308)", "rgb(1 2 3) x", "color: ;", "currentcolor"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void refusesAnythingElse()
    {
        QFETCH(QString, text);
        QVERIFY(!ReadColourText(text.toStdString()));
    }

    // Mapped as CSS Color 4 maps colours for display: OKLCh lightness and hue kept, chroma
    // lowered until the colour lies at sRGB's edge.
    void outsideSrgbIsMappedIn_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("lightness");
        QTest::addColumn<double>("hue");
        QTest::newRow("oklch(70% 0.4 150)") << QStringLiteral("oklch(70% 0.4 150)") << 0.70 << 150.0;
        QTest::newRow("display-p3 red") << QStringLiteral("color(display-p3 1 0 0)") << 0.6486 << 28.0;
        // A negative expectation skips that check, so this row is checked only for lying at sRGB's
        // edge.
        QTest::newRow("lch(50% 150 300)") << QStringLiteral("lch(50% 150 300)") << -1.0 << -1.0;
    }
    void outsideSrgbIsMappedIn()
    {
        QFETCH(QString, text);
        QFETCH(double, lightness);
        QFETCH(double, hue);
        const auto read = ReadColourText(text.toStdString());
        QVERIFY(read);
        QVERIFY(read->outsideSrgb);
        // The result is converted back to OKLCh, with lightness from 0 to 1 in lch[0] and hue in
        // degrees in lch[2].
        const Triple lch = OklchOf(LinearOf(read->colour));
        if (lightness >= 0)
            QVERIFY2(std::abs(lch[0] - lightness) < 0.02, qPrintable(Code(read->colour)));
        if (hue >= 0)
            QVERIFY2(std::abs(lch[2] - hue) < 3, qPrintable(Code(read->colour)));
        // At the edge: a channel at 0 or 255.
        const auto [r, g, b] = Components(read->colour);
        QVERIFY2(std::min({r, g, b}) == 0 || std::max({r, g, b}) == 255, qPrintable(Code(read->colour)));
    }

    void lightestAndDarkestAreWhiteAndBlack()
    {
        // Lightness past 100% gives white and 0% gives black, whatever the chroma.
        QCOMPARE(Code(ReadColourText("oklch(120% 0.3 30)")->colour), QStringLiteral("FFFFFF"));
        QCOMPARE(Code(ReadColourText("oklch(0% 0.3 30)")->colour), QStringLiteral("000000"));
    }

    // CSS's named colours, as Qt's colour parser knows them: the SVG list, with "transparent"
    // and without "rebeccapurple", the 148th, which CSS added later (read above).
    void namedColoursAreCss()
    {
        // Counts Qt's names other than "transparent"; each one must be known to ColourOfCssName.
        int names = 0;
        for (const QString& name : QColor::colorNames()) {
            if (name == u"transparent")
                continue;
            ++names;
            const auto colour = ColourOfCssName(name.toStdString());
            QVERIFY2(colour, qPrintable(name));
            // Qt writes the name as "#rrggbb" in lower case; mid(1) and toUpper turn it into the
            // form that Code writes.
            QCOMPARE(Code(*colour), QColor::fromString(name).name().mid(1).toUpper());
            // CssNameOf may pick another name for a colour that two names share, but that name
            // must lead back to the same colour.
            QCOMPARE(ColourOfCssName(std::string(*CssNameOf(*colour))), colour);
        }
        QCOMPARE(names, 147);
    }
};

// No QApplication is created, so the cases run without a GUI.
QTEST_APPLESS_MAIN(TestColourReading)
#include "tst_colour_reading.moc"
