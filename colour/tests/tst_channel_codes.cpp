// SPDX-License-Identifier: MIT
#include "colour/channel_codes.h"

#include "test_strings.h"

#include <QTest>

using namespace colour;

// Registers std::string and, on the next line, the optional channel with Qt's meta-type system,
// which QTest::addColumn and QFETCH need in order to carry these values in data rows.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::optional<colour::Channel>)

class TestChannelCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // DecimalText is expected to write plain signed decimal with no padding, blanks or plus sign,
    // down to -32768.
    void decimalText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<std::string>("text");
        QTest::newRow("zero, no blank") << 0 << std::string("0");
        QTest::newRow("one digit") << 7 << std::string("7");
        QTest::newRow("two digits") << 42 << std::string("42");
        QTest::newRow("top of a bar") << 255 << std::string("255");
        QTest::newRow("negative") << -5 << std::string("-5");
        QTest::newRow("16-bit low end") << -32768 << std::string("-32768");
    }
    void decimalText()
    {
        QFETCH(int, value);
        QFETCH(std::string, text);
        QCOMPARE(DecimalText(static_cast<Channel>(value)), text);
    }

    // HexText pads to two upper-case digits only below 16, and wider values keep all their digits.
    // The value -1 is expected as FFFF, four digits, so the value is written as its 16-bit pattern
    // rather than with a sign.
    void hexText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<std::string>("text");
        QTest::newRow("zero is padded too") << 0 << std::string("00");
        QTest::newRow("9") << 9 << std::string("09");
        QTest::newRow("10, capital letter") << 10 << std::string("0A");
        QTest::newRow("15, last padded") << 15 << std::string("0F");
        QTest::newRow("16, first unpadded") << 16 << std::string("10");
        QTest::newRow("128") << 128 << std::string("80");
        QTest::newRow("255") << 255 << std::string("FF");
        QTest::newRow("256 gets no zero") << 256 << std::string("100");
        QTest::newRow("negative, not padded") << -1 << std::string("FFFF");
    }
    void hexText()
    {
        QFETCH(int, value);
        QFETCH(std::string, text);
        QCOMPARE(HexText(static_cast<Channel>(value)), text);
    }

    // Across 0..255 every text is exactly two characters, so a code built from three of them is
    // six characters long.
    void hexTextIsTwoCharactersOnTheWholeBar()
    {
        for (int value = 0; value <= 255; ++value)
            QCOMPARE(HexText(static_cast<Channel>(value)).size(), std::size_t{2});
    }

    // CodeText only joins its three pieces in order. It neither checks, pads nor changes case, so
    // short or non-hex pieces pass straight through; for example, "F", "80" and "00" give the five
    // characters F8000.
    void codeText_data()
    {
        QTest::addColumn<std::string>("red");
        QTest::addColumn<std::string>("green");
        QTest::addColumn<std::string>("blue");
        QTest::addColumn<std::string>("code");
        QTest::newRow("orange") << std::string("FF") << std::string("80") << std::string("00") << std::string("FF8000");
        QTest::newRow("black, no blanks")
            << std::string("00") << std::string("00") << std::string("00") << std::string("000000");
        QTest::newRow("short pair") << std::string("F") << std::string("80") << std::string("00")
                                    << std::string("F8000");
        QTest::newRow("typed letters") << std::string("FF") << std::string("zz") << std::string("00")
                                       << std::string("FFzz00");
        QTest::newRow("case and blanks kept")
            << std::string(" a") << std::string("bC") << std::string("") << std::string(" abC");
    }
    void codeText()
    {
        QFETCH(std::string, red);
        QFETCH(std::string, green);
        QFETCH(std::string, blue);
        QFETCH(std::string, code);
        QCOMPARE(CodeText(red, green, blue), code);
    }

    // The expected values pack red in bits 0-7, green in 8-15 and blue in 16-23. For example,
    // orange is 255 + 128*256 = 33023.
    void composeColour_data()
    {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<uint>("colour");
        QTest::newRow("black") << 0 << 0 << 0 << 0u;
        QTest::newRow("red is the low byte") << 1 << 0 << 0 << 1u;
        QTest::newRow("green") << 0 << 1 << 0 << 256u;
        QTest::newRow("blue") << 0 << 0 << 1 << 65536u;
        QTest::newRow("white") << 255 << 255 << 255 << 16777215u;
        QTest::newRow("orange") << 255 << 128 << 0 << 33023u;
        // Typed numbers out of range stay in their own byte and never reach the top one.
        QTest::newRow("above 255 clamps") << 300 << 0 << 0 << 255u;
        // Green -5 clamps to 0, and blue 10 lands in the third byte as 10*65536 = 655360.
        QTest::newRow("negative clamps") << 0 << -5 << 10 << 655360u;
        // 32767 clamps to 255 and -32768 clamps to 0, so red and blue give 0x00FF00FF.
        QTest::newRow("16-bit extremes") << 32767 << -32768 << 32767 << 0x00FF00FFu;
    }
    void composeColour()
    {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(uint, colour);
        QCOMPARE(ComposeColour(static_cast<Channel>(red), static_cast<Channel>(green), static_cast<Channel>(blue)),
                 colour);
    }

    // ChannelFromText accepts only an optional minus sign followed by ASCII digits, allowing
    // leading zeros and surrounding blanks, within -32768..32767. Anything else gives no value,
    // including a plus sign, a fraction, an inner blank, trailing letters, non-ASCII digits or a
    // number outside that range.
    void channelFromText_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::optional<Channel>>("channel");
        const std::optional<Channel> none;
        QTest::newRow("zero") << std::string("0") << std::optional<Channel>(0);
        QTest::newRow("255") << std::string("255") << std::optional<Channel>(255);
        QTest::newRow("minus") << std::string("-5") << std::optional<Channel>(-5);
        QTest::newRow("leading zeros") << std::string("007") << std::optional<Channel>(7);
        QTest::newRow("blanks around") << std::string(" \t42 ") << std::optional<Channel>(42);
        QTest::newRow("16-bit top") << std::string("32767") << std::optional<Channel>(32767);
        QTest::newRow("16-bit bottom") << std::string("-32768") << std::optional<Channel>(-32768);
        QTest::newRow("empty") << std::string() << none;
        QTest::newRow("blanks only") << std::string("   ") << none;
        QTest::newRow("letters") << std::string("zz") << none;
        QTest::newRow("plus sign") << std::string("+5") << none;
        QTest::newRow("fraction") << std::string("1.5") << none;
        QTest::newRow("hex notation") << std::string("&HFF") << none;
        QTest::newRow("beyond 16 bits") << std::string("32768") << none;
        QTest::newRow("below 16 bits") << std::string("-32769") << none;
        QTest::newRow("minus alone") << std::string("-") << none;
        QTest::newRow("digits then letters") << std::string("12ab") << none;
        QTest::newRow("blank inside") << std::string("1 2") << none;
        QTest::newRow("Arabic-Indic digits") << std::string("\u0661\u0662") << none;
        // A hundred thousand nines checks that a very long run of digits gives no value rather
        // than a wrapped number.
        QTest::newRow("huge") << std::string(100000, '9') << none;
    }
    void channelFromText()
    {
        QFETCH(std::string, text);
        QFETCH(std::optional<Channel>, channel);
        QCOMPARE(ChannelFromText(text), channel);
    }

    // ChannelsFromCode takes at most one leading hash and exactly three or six hex digits in
    // either case, with blanks and line breaks allowed only around them. A three-digit code
    // doubles each digit, so f80 reads as FF 88 00, which is 255, 136, 0.
    void channelsFromCode_data()
    {
        QTest::addColumn<std::string>("text");
        // An empty list in this column stands for "no result expected".
        QTest::addColumn<QList<int>>("channels");
        QTest::newRow("six digits") << std::string("FF8000") << QList<int>{255, 128, 0};
        QTest::newRow("hash, lower case") << std::string("#ff8000") << QList<int>{255, 128, 0};
        QTest::newRow("short form") << std::string("#f80") << QList<int>{255, 136, 0};
        QTest::newRow("short, no hash") << std::string("0aF") << QList<int>{0, 170, 255};
        QTest::newRow("blanks and a line break") << std::string("  #00ff7f\r\n") << QList<int>{0, 255, 127};
        QTest::newRow("five digits") << std::string("FF800") << QList<int>{};
        QTest::newRow("seven digits") << std::string("#FF80000") << QList<int>{};
        QTest::newRow("not hex") << std::string("GG8000") << QList<int>{};
        QTest::newRow("two hashes") << std::string("##f80") << QList<int>{};
        QTest::newRow("blank inside") << std::string("FF 800") << QList<int>{};
        QTest::newRow("empty") << std::string() << QList<int>{};
        QTest::newRow("hash alone") << std::string("#") << QList<int>{};
        QTest::newRow("css function") << std::string("rgb(1,2,3)") << QList<int>{};
        QTest::newRow("sign") << std::string("-FF800") << QList<int>{};
    }
    void channelsFromCode()
    {
        QFETCH(std::string, text);
        QFETCH(QList<int>, channels);
        const auto parsed = ChannelsFromCode(text);
        // Presence is compared first, so the result below is dereferenced only when it holds
        // channels.
        QCOMPARE(parsed.has_value(), !channels.isEmpty());
        if (parsed)
            QCOMPARE((QList<int>{(*parsed)[0], (*parsed)[1], (*parsed)[2]}), channels);
    }

    // This round trip covers every value from -32768 to 32767: DecimalText's output must read back
    // through ChannelFromText to the same channel, so the two functions must agree on their whole
    // range.
    void decimalTextConvertsBack()
    {
        for (int value = -32768; value <= 32767; ++value) {
            const auto channel = static_cast<Channel>(value);
            QCOMPARE(ChannelFromText(DecimalText(channel)), std::optional<Channel>(channel));
        }
    }
};

// Runs the test slots without creating a QApplication object.
QTEST_APPLESS_MAIN(TestChannelCodes)
#include "tst_channel_codes.moc"
