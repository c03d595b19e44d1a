// SPDX-License-Identifier: MIT
#include "colour/colour_bar_update.h"
#include "plain_main_fields.h"
#include "test_strings.h"

#include <QTest>

using namespace colour;

namespace {

// The main window's fields as the load leaves them, with the bars where a case puts them.
PlainMainFields Loaded(Channel red, Channel green, Channel blue)
{
    PlainMainFields form;
    form.bars = {red, green, blue};
    // The seven fields run red, green and blue decimal, then red, green and blue hex, then the
    // code. They show zeros whatever bars are passed, so a case that needs them to agree with the
    // bars sets them itself or runs an update first. The code starts spaced as "00 00 00", so a
    // later "000000" shows that an update rewrote it.
    form.fields = {"0", "0", "0", "00", "00", "00", "00 00 00"};
    return form;
}

}  // namespace

// Each case builds a PlainMainFields, moves bars by hand and calls UpdateBar for one Bar, then
// checks the fields and swatch that the call left behind.
class TestColourBarUpdate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The red update writes its own fields and the code before it reads the decimal fields
    // back, so its own field always counts with the new position.
    void readsAndWritesInOrder_data()
    {
        // The bar is stored as an int and cast to Bar, so 0, 1 and 2 must stay red, green and blue
        // in that enum.
        QTest::addColumn<int>("bar");
        QTest::addColumn<std::vector<std::string>>("accesses");
        // clang-format off
        QTest::newRow("red") << 0 << std::vector<std::string>{
            "read redBar", "write redDecimalField 10",
            "read redBar", "read redBar", "read redBar", "write redHexField 0A",
            "read redHexField", "read greenHexField", "read blueHexField", "write codeField 0A8000",
            "read redDecimalField", "read greenDecimalField", "read blueDecimalField", "write swatch 32778"};
        // Green and blue differ from red only at the swatch step, where they read the three bars
        // instead of the decimal fields. Each update reads its bar once before writing the decimal
        // text and three more times before writing the hex text.
        QTest::newRow("green") << 1 << std::vector<std::string>{
            "read greenBar", "write greenDecimalField 128",
            "read greenBar", "read greenBar", "read greenBar", "write greenHexField 80",
            "read redHexField", "read greenHexField", "read blueHexField", "write codeField 0A8000",
            "read redBar", "read greenBar", "read blueBar", "write swatch 32778"};
        QTest::newRow("blue") << 2 << std::vector<std::string>{
            "read blueBar", "write blueDecimalField 0",
            "read blueBar", "read blueBar", "read blueBar", "write blueHexField 00",
            "read redHexField", "read greenHexField", "read blueHexField", "write codeField 0A8000",
            "read redBar", "read greenBar", "read blueBar", "write swatch 32778"};
        // clang-format on
    }
    void readsAndWritesInOrder()
    {
        QFETCH(int, bar);
        QFETCH(std::vector<std::string>, accesses);
        PlainMainFields form = Loaded(10, 128, 0);
        // The fields are set to match bars 10, 128 and 0, so all three rows end in the same code
        // "0A8000" and the same swatch 32778, which is 10 + 256 × 128 + 65536 × 0.
        form.fields = {"10", "128", "0", "0A", "80", "00", "0A8000"};
        std::vector<std::string> log;
        // With log pointing at a vector, each bar or field access appends one entry, so the
        // comparison checks the order of the steps and the values written together.
        form.log = &log;

        UpdateBar(form, static_cast<Bar>(bar));

        QCOMPARE(log, accesses);
    }

    void redBarTo10WithGreenAt128()
    {
        PlainMainFields form = Loaded(0, 128, 0);
        // The green update first turns green's fields into "128" and "80". The red update then
        // reads them, the hex for the code and the decimal for the swatch, giving 10 + 256 × 128 =
        // 32778.
        UpdateBar(form, Bar::Green);
        form[Bar::Red] = 10;
        UpdateBar(form, Bar::Red);

        QCOMPARE(form[Field::RedDecimal], std::string("10"));
        QCOMPARE(form[Field::RedHex], std::string("0A"));
        QCOMPARE(form[Field::Code], std::string("0A8000"));
        QCOMPARE(form.swatch, ColourValue{32778});
    }

    void fieldsFollowTheBarOverItsWholeRange()
    {
        PlainMainFields form = Loaded(0, 0, 0);
        // All 256 positions are covered, so the texts must agree with DecimalText and HexText from
        // 0 through 255.
        for (int value = 0; value <= 255; ++value) {
            form[Bar::Green] = static_cast<Channel>(value);
            UpdateBar(form, Bar::Green);
            QCOMPARE(form[Field::GreenDecimal], DecimalText(static_cast<Channel>(value)));
            QCOMPARE(form[Field::GreenHex], HexText(static_cast<Channel>(value)));
        }
    }

    void hexFieldAcrossSixteen()
    {
        PlainMainFields form = Loaded(0, 0, 0);
        // 15 is a single hex digit, so the field must pad it to "0F"; 16 carries into the second
        // digit as "10".
        form[Bar::Blue] = 15;
        UpdateBar(form, Bar::Blue);
        QCOMPARE(form[Field::BlueHex], std::string("0F"));
        form[Bar::Blue] = 16;
        UpdateBar(form, Bar::Blue);
        QCOMPARE(form[Field::BlueHex], std::string("10"));
        // Red and green hex still hold Loaded's "00", so the code is "00" + "00" + "10".
        QCOMPARE(form[Field::Code], std::string("000010"));
    }

    // The swatch follows every update, so bars back at 0 show black, as the code says.
    void swatchFollowsTheBarsBackToZero_data()
    {
        QTest::addColumn<int>("bar");
        QTest::newRow("red") << 0;
        QTest::newRow("green") << 1;
        QTest::newRow("blue") << 2;
    }
    void swatchFollowsTheBarsBackToZero()
    {
        QFETCH(int, bar);
        PlainMainFields form = Loaded(0, 0, 0);
        // bars is indexed in Bar order, matching the int the row gives.
        form.bars[static_cast<std::size_t>(bar)] = 255;
        UpdateBar(form, static_cast<Bar>(bar));
        // A nonzero swatch here makes the later check of 0 show a real change back.
        QVERIFY(form.swatch != 0);

        form.bars[static_cast<std::size_t>(bar)] = 0;
        UpdateBar(form, static_cast<Bar>(bar));

        QCOMPARE(form.fields[static_cast<std::size_t>(bar)], std::string("0"));
        // For bar i, the decimal field sits at index i and the hex field at i + 3.
        QCOMPARE(form.fields[static_cast<std::size_t>(bar) + 3], std::string("00"));
        // The code is rebuilt from the hex fields and replaces Loaded's spaced "00 00 00".
        QCOMPARE(form[Field::Code], std::string("000000"));
        QCOMPARE(form.swatch, ColourValue{0});
    }

    void redUpdateMixesTypedDecimals()
    {
        PlainMainFields form = Loaded(0, 10, 0);
        // Green at 10 leaves green's decimal field "10" and hex field "0A"; the typed text then
        // replaces only the decimal.
        UpdateBar(form, Bar::Green);
        form[Field::GreenDecimal] = "200";
        form[Bar::Red] = 1;
        UpdateBar(form, Bar::Red);

        // The red update mixes its own new "1" with the typed "200" and blue's "0". Green's hex
        // field, which it does not touch, still says "0A", so the code and the swatch disagree.
        QCOMPARE(form.swatch, ComposeColour(1, 200, 0));
        QCOMPARE(form[Field::GreenHex], std::string("0A"));
        QCOMPARE(form[Field::Code], std::string("010A00"));

        // The green bar overwrites the typed number and mixes from the bars again.
        form[Bar::Green] = 20;
        UpdateBar(form, Bar::Green);
        QCOMPARE(form[Field::GreenDecimal], std::string("20"));
        // The swatch is composed from the bars 1, 20 and 0, not from any field.
        QCOMPARE(form.swatch, ComposeColour(1, 20, 0));
    }

    void greenAndBlueIgnoreTypedDecimals_data()
    {
        QTest::addColumn<int>("bar");
        QTest::newRow("green") << 1;
        QTest::newRow("blue") << 2;
    }
    void greenAndBlueIgnoreTypedDecimals()
    {
        QFETCH(int, bar);
        PlainMainFields form = Loaded(30, 40, 50);
        form[Field::RedDecimal] = "99";
        // Green and blue updates take the swatch from the bars 30, 40 and 50, and leave red's
        // typed "99" in place.
        UpdateBar(form, static_cast<Bar>(bar));
        QCOMPARE(form.swatch, ComposeColour(30, 40, 50));
        QCOMPARE(form[Field::RedDecimal], std::string("99"));
    }

    void typedHexPassesIntoTheCode()
    {
        PlainMainFields form = Loaded(0, 0, 0);
        // Hex text is not checked. The red update joins "FF", green's "zz" and blue's "00" as they
        // stand, and leaves "zz" in green's field.
        form[Field::GreenHex] = "zz";
        form[Bar::Red] = 255;
        UpdateBar(form, Bar::Red);
        QCOMPARE(form[Field::Code], std::string("FFzz00"));
        QCOMPARE(form[Field::GreenHex], std::string("zz"));
    }

    void ownFieldsAndCodeAreOverwritten()
    {
        // Blue at 7 gives decimal "7" and hex "07". The typed texts in blue's fields and in the
        // code are all overwritten.
        PlainMainFields form = Loaded(0, 0, 7);
        form[Field::BlueDecimal] = "abc";
        form[Field::BlueHex] = "xyz";
        form[Field::Code] = "typed";
        UpdateBar(form, Bar::Blue);
        QCOMPARE(form[Field::BlueDecimal], std::string("7"));
        QCOMPARE(form[Field::BlueHex], std::string("07"));
        QCOMPARE(form[Field::Code], std::string("000007"));
    }

    // A decimal field that holds no number stands for its bar; numbers beyond a channel
    // are clamped, so nothing typed spills into another channel or names a system colour.
    void redUpdateWithUnusableDecimals_data()
    {
        QTest::addColumn<std::string>("green");
        QTest::addColumn<std::string>("blue");
        QTest::addColumn<uint>("swatch");
        // Rows that need no clamping expect the swatch from the bars 100, 60 and 70: a field that
        // holds no number falls back to its bar's value.
        const uint fromBars = ComposeColour(100, 60, 70);
        QTest::newRow("empty") << std::string() << std::string() << fromBars;
        QTest::newRow("letters") << std::string("abc") << std::string("zz") << fromBars;
        QTest::newRow("plus sign") << std::string("+5") << std::string("70") << fromBars;
        QTest::newRow("fraction") << std::string("1.5") << std::string("70") << fromBars;
        QTest::newRow("hex notation") << std::string("&HFF") << std::string("70") << fromBars;
        // "99999" lies past 32767 and counts as no number. "32767" itself is clamped to 255, "300"
        // is clamped to 255, and "-5" is clamped to 0.
        QTest::newRow("beyond 16 bits") << std::string("99999") << std::string("70") << fromBars;
        QTest::newRow("above a channel") << std::string("300") << std::string("70") << ComposeColour(100, 255, 70);
        QTest::newRow("negative") << std::string("60") << std::string("-5") << ComposeColour(100, 60, 0);
        QTest::newRow("16-bit top") << std::string("32767") << std::string("32767") << ComposeColour(100, 255, 255);
        // Blanks around a number are allowed, so " 200 " counts as 200.
        QTest::newRow("blanks around") << std::string(" 200 ") << std::string("70") << ComposeColour(100, 200, 70);
    }
    void redUpdateWithUnusableDecimals()
    {
        QFETCH(std::string, green);
        QFETCH(std::string, blue);
        QFETCH(uint, swatch);
        PlainMainFields form = Loaded(100, 60, 70);
        form[Field::GreenDecimal] = green;
        form[Field::BlueDecimal] = blue;

        UpdateBar(form, Bar::Red);

        QCOMPARE(form.swatch, swatch);
        QCOMPARE(form.swatch & 0xFF000000u, 0u);
        QCOMPARE(form[Field::RedDecimal], std::string("100"));
        // Red's own fields come from its bar, 100 being "64" in hex, whatever the other fields
        // hold.
        QCOMPARE(form[Field::RedHex], std::string("64"));
    }
};

// QTEST_APPLESS_MAIN creates no QApplication, so these cases run without a GUI.
QTEST_APPLESS_MAIN(TestColourBarUpdate)
#include "tst_colour_bar_update.moc"
