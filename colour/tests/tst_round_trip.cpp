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
    // A row to a form, and to a part of the colours where a form takes longer to write, so
    // that the rows run side by side in processes of their own.
    void everyColourComesBack_data()
    {
        QTest::addColumn<ColourForm>("form");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        const auto rows = [](const char* name, ColourForm form, int parts) {
            for (int part = 0; part < parts; ++part)
                QTest::addRow("%s %d/%d", name, part + 1, parts) << form << part << parts;
        };
        rows("code", ColourForm::Code, 1);
        rows("hash", ColourForm::HashCode, 1);
        rows("rgb", ColourForm::Rgb, 1);
        rows("hsl", ColourForm::Hsl, 2);
        rows("hwb", ColourForm::Hwb, 2);
        rows("oklch", ColourForm::Oklch, 4);
        rows("name", ColourForm::Name, 1);
    }
    void everyColourComesBack()
    {
        QFETCH(ColourForm, form);
        QFETCH(int, part);
        QFETCH(int, parts);
        constexpr ColourValue kColours = 0x1000000;
        const ColourValue first = kColours / static_cast<ColourValue>(parts) * static_cast<ColourValue>(part);
        const ColourValue end = kColours / static_cast<ColourValue>(parts) * static_cast<ColourValue>(part + 1);
        const ColourValue stride = qEnvironmentVariableIntValue("KROMALO_ROUND_TRIP_STRIDE") > 0
            ? static_cast<ColourValue>(qEnvironmentVariableIntValue("KROMALO_ROUND_TRIP_STRIDE"))
            : 1;
        int missed = 0;
        for (ColourValue colour = first; colour < end; colour += stride) {
            const std::string text = FormText(form, colour);
            if (text.empty())
                continue;  // a colour without a CSS name
            const auto read = ReadColourText(text);
            // CSS's gamut mapping makes a lightness of 100 % white and of 0 % black.
            const bool mappedToAnEnd = (text.starts_with("oklch(100%") && colour != 0xFFFFFF)
                || (text.starts_with("oklch(0%") && colour != 0x000000);
            if (!read || read->colour != colour || read->outsideSrgb || read->Translucent() || mappedToAnEnd) {
                if (++missed <= 10)
                    qWarning("%06X: %s", colour, text.c_str());
            }
        }
        QCOMPARE(missed, 0);
    }
};

QTEST_APPLESS_MAIN(TestRoundTrip)
#include "tst_round_trip.moc"
