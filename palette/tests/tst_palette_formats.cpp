// SPDX-License-Identifier: MIT
// Palettes in the forms other programs keep them in: each form written and read back to the
// same colours, names and opacities (where the form holds them), names made valid and
// unique, and what others write read as they write it.
#include "colour/colour_forms.h"
#include "palette/palette_formats.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace palette;

// Registers PaletteFormat as a metatype so it can be a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(palette::PaletteFormat)

namespace {

PaletteColour Colour(int red, int green, int blue, double alpha, const char* name)
{
    colour::ReadColour read;
    read.colour = colour::ColourOf({colour::Channel(red), colour::Channel(green), colour::Channel(blue)});
    read.alpha = alpha;
    return {read, QString::fromUtf8(name)};
}

// Each colour as "#rrggbb[aa] name".
QStringList Listed(const Palette& palette)
{
    QStringList listed;
    for (const PaletteColour& each : palette)
        listed << (ColourText(each.colour) + u' ' + each.name).trimmed();
    return listed;
}

// Indexed by int(format) in roundTrips, so the order of this array has to follow the order of
// PaletteFormat's values.
const char* kExtensions[] = {"gpl", "css", "scss", "json", "txt"};

}  // namespace

class TestPaletteFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Gpl loses opacity and Text loses names. Those are the two formats expected to leave notes
    // when written.
    void roundTrips_data()
    {
        QTest::addColumn<PaletteFormat>("format");
        QTest::addColumn<bool>("keepsNames");
        QTest::addColumn<bool>("keepsOpacity");
        QTest::newRow("gpl") << PaletteFormat::Gpl << true << false;
        QTest::newRow("css") << PaletteFormat::Css << true << true;
        QTest::newRow("scss") << PaletteFormat::Scss << true << true;
        QTest::newRow("json") << PaletteFormat::Json << true << true;
        QTest::newRow("text") << PaletteFormat::Text << false << true;
    }

    void roundTrips()
    {
        QFETCH(PaletteFormat, format);
        QFETCH(bool, keepsNames);
        QFETCH(bool, keepsOpacity);
        // Out of alphabetical order, an opacity of two hex digits and one of none.
        const Palette palette{Colour(255, 128, 0, 1, "brand"), Colour(0, 0, 0, 128.0 / 255, "shadow"),
                              Colour(18, 52, 86, 0.3, "accent"), Colour(255, 255, 255, 1, "a-white")};
        QStringList notes;
        const QString written = WritePalette(palette, format, &notes);
        const ReadPalette read = ReadPaletteFile(
            written.toUtf8(), QStringLiteral("palett.") + QString::fromLatin1(kExtensions[int(format)]));
        QVERIFY2(read.palette, qPrintable(read.why));
        // The expected palette loses what the format cannot hold: names cleared, alpha set to 1.
        Palette expected = palette;
        for (PaletteColour& each : expected) {
            if (!keepsNames)
                each.name.clear();
            if (!keepsOpacity)
                each.colour.alpha = 1;
        }
        // Comparing the listed texts first gives a readable difference on failure. The second
        // comparison checks the full values, alpha included.
        QCOMPARE(Listed(*read.palette), Listed(expected));
        QCOMPARE(*read.palette, expected);
        // Notes must appear exactly when the format drops names or opacity.
        QCOMPARE(notes.isEmpty(), keepsNames && keepsOpacity);
    }

    void namesMadeValid_data()
    {
        QTest::addColumn<PaletteFormat>("format");
        QTest::addColumn<QString>("written");
        // "--text muted!" becomes text-muted, the blank name becomes farg-2, and the second
        // text-muted becomes text-muted-2. "grå ton" keeps its å as grå-ton.
        QTest::newRow("css") << PaletteFormat::Css
                             << QStringLiteral(":root {\n  --text-muted: #777777;\n  --farg-2: #777777;\n"
                                               "  --text-muted-2: #777777;\n  --grå-ton: #777777;\n}\n");
        QTest::newRow("scss") << PaletteFormat::Scss
                              << QStringLiteral("$text-muted: #777777;\n$farg-2: #777777;\n$text-muted-2: #777777;\n"
                                                "$grå-ton: #777777;\n");
    }

    void namesMadeValid()
    {
        QFETCH(PaletteFormat, format);
        QFETCH(QString, written);
        const Palette palette{Colour(119, 119, 119, 1, "--text muted!"), Colour(119, 119, 119, 1, "  "),
                              Colour(119, 119, 119, 1, "text-muted"), Colour(119, 119, 119, 1, "grå ton")};
        // Passing nullptr for the notes must be accepted.
        QCOMPARE(WritePalette(palette, format, nullptr), written);
    }

    // As painting programs and design tools write them.
    void othersFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("notes");
        // Covers CRLF endings, a comment line, a tab before the name, a row with no name, and a
        // channel of 300. The out-of-range row is dropped with exactly one note.
        QTest::newRow("gpl") << QStringLiteral("a.gpl")
                             << QByteArray("GIMP Palette\r\nName: Webb\r\nColumns: 4\r\n# a comment\r\n"
                                           "255   0   0\tRöd\r\n  0 128 255\r\n300 0 0 Too much\r\n")
                             << QStringList{QStringLiteral("#ff0000 Röd"), QStringLiteral("#0080ff")} << 1;
        // Nested group names are joined with '-' into names like colour-brand, and $type is taken
        // from the enclosing group. The alias and the dimension token give no colour. The object
        // value gives alpha 0.5 and keeps its own name, with no note.
        QTest::newRow("design tokens in groups")
            << QStringLiteral("tokens.json")
            << QByteArray(
                   "{\"colour\": {\"$type\": \"color\", \"brand\": {\"$value\": \"#ff8000\"},\n"
                   " \"text\": {\"muted\": {\"$value\": \"#767676\"}, \"alias\": {\"$value\": \"{colour.brand}\"}}},\n"
                   " \"space\": {\"small\": {\"$type\": \"dimension\", \"$value\": \"4px\"}},\n"
                   " \"accent\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
                   "\"components\": [0, 0, 1], \"hex\": \"#0000ff\", \"alpha\": 0.5}}}")
            << QStringList{QStringLiteral("#ff8000 colour-brand"), QStringLiteral("#767676 colour-text-muted"),
                           QStringLiteral("rgb(0 0 255 / 0.5) accent")}
            << 0;
        // Upper-case hex comes back lower-case and 50% becomes 0.5. Blank and comment lines are
        // passed over, and "not a colour" gives the one note.
        QTest::newRow("a list") << QStringLiteral("list.txt")
                                << QByteArray("#FF8000\n\n// a comment\nrgb(0 0 0 / 50%) shadow\nnot a colour\n")
                                << QStringList{QStringLiteral("#ff8000"), QStringLiteral("rgb(0 0 0 / 0.5) shadow")}
                                << 1;
        // The variable's name goes to its colour, and #ccc is read as #cccccc. The use of $brand
        // adds no second entry.
        QTest::newRow("a style sheet") << QStringLiteral("site.scss")
                                       << QByteArray("$brand: #ff8000;\na { color: $brand; border: 1px solid #ccc }")
                                       << QStringList{QStringLiteral("#ff8000 brand"), QStringLiteral("#cccccc")} << 0;
    }

    void othersFiles()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, expected);
        QFETCH(int, notes);
        const ReadPalette read = ReadPaletteFile(contents, file);
        QVERIFY2(read.palette, qPrintable(read.why));
        QCOMPARE(Listed(*read.palette), expected);
        QCOMPARE(read.notes.size(), notes);
    }

    // A file beyond the largest read is read that far, and said to be; one with bytes that
    // no text holds, or a folder, is not read.
    void filesRead()
    {
        const QTemporaryDir folder;
        const QString large = folder.filePath(QStringLiteral("large.css"));
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray line("a { color: #ff8000 }\n");
        // Lines are written until the file passes kLargestFile + 10 bytes, so it is over the
        // limit. The read must return exactly kLargestFile bytes and set cut.
        for (qint64 written = 0; written < kLargestFile + 10; written += line.size())
            file.write(line);
        file.close();
        const FileContents read = ReadTextFile(large);
        QVERIFY(read.bytes && read.cut);
        QCOMPARE(read.bytes->size(), kLargestFile);
        QVERIFY(CutNote(large).contains(QStringLiteral("32 MB")));

        const QString binary = folder.filePath(QStringLiteral("binary.gpl"));
        QFile bytes(binary);
        // 15 is the 13 bytes of "GIMP Palette\n" plus the embedded \0 and \1. The length-taking
        // constructor keeps them, where a plain C string would stop at the \0.
        QVERIFY(bytes.open(QIODevice::WriteOnly) && bytes.write(QByteArray("GIMP Palette\n\0\1", 15)) == 15);
        bytes.close();
        QVERIFY(!ReadTextFile(binary).bytes);
        QVERIFY(ReadTextFile(binary).why.contains(QStringLiteral("ingen textfil")));
        // A folder path yields no bytes either.
        QVERIFY(!ReadTextFile(folder.path()).bytes);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("gpl without its header") << QStringLiteral("a.gpl") << QByteArray("255 0 0 Red\n");
        QTest::newRow("json that is not") << QStringLiteral("a.json") << QByteArray("{\"a\": ");
        QTest::newRow("json of no object") << QStringLiteral("a.json") << QByteArray("[1, 2]");
    }

    void refused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        // A refused file leaves no palette and must give a non-empty reason.
        const ReadPalette read = ReadPaletteFile(contents, file);
        QVERIFY(!read.palette);
        QVERIFY(!read.why.isEmpty());
    }
};

// Runs without creating a QApplication; these format tests use no widgets.
QTEST_APPLESS_MAIN(TestPaletteFormats)
#include "tst_palette_formats.moc"
