// SPDX-License-Identifier: MIT
// Every form that the program copies, for every colour, read as CSS Color 4 reads it and
// rounded to 0..255, is the colour it was written for, and lies in sRGB. The sanitizer
// build walks a fixed stride of the colours; the other build walks them all.
#include "colour/colour_forms.h"
#include "colour/colour_reading.h"

#include <QTest>

using namespace colour;

class TestRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyColourComesBack_data()
    {
        QTest::addColumn<ColourForm>("form");
        QTest::newRow("code") << ColourForm::Code;
        QTest::newRow("hash") << ColourForm::HashCode;
        QTest::newRow("rgb") << ColourForm::Rgb;
        QTest::newRow("hsl") << ColourForm::Hsl;
        QTest::newRow("hwb") << ColourForm::Hwb;
        QTest::newRow("oklch") << ColourForm::Oklch;
        QTest::newRow("name") << ColourForm::Name;
    }
    void everyColourComesBack()
    {
        QFETCH(ColourForm, form);
        constexpr ColourValue kColours = 0x1000000;
        const ColourValue stride = qEnvironmentVariableIntValue("KROMALO_ROUND_TRIP_STRIDE") > 0
            ? static_cast<ColourValue>(qEnvironmentVariableIntValue("KROMALO_ROUND_TRIP_STRIDE"))
            : 1;
        int missed = 0;
        for (ColourValue colour = 0; colour < kColours; colour += stride) {
            const std::string text = FormText(form, colour);
            if (text.empty())
                continue;  // a colour without a CSS name
            const auto read = ReadColourText(text);
            if (!read || read->colour != colour || read->outsideSrgb || read->alphaIgnored) {
                if (++missed <= 10)
                    qWarning("%06X: %s", colour, text.c_str());
            }
        }
        QCOMPARE(missed, 0);
    }
};

QTEST_APPLESS_MAIN(TestRoundTrip)
#include "tst_round_trip.moc"
