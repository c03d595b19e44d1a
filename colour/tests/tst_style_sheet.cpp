// SPDX-License-Identifier: MIT
// The colours and the text and background pairs of a style sheet: every form where a value
// holds it, variables resolved, what is no colour left alone, near colours grouped, and
// broken or hostile sheets read as far as they go, quickly.
#include "colour/colour_forms.h"
#include "colour/style_sheet.h"
#include "sanitizers.h"

#include <QElapsedTimer>
#include <QTest>

#include <cmath>
#include <random>

using namespace colour;

Q_DECLARE_METATYPE(colour::SheetKind)

namespace {

// A colour as "RRGGBB", with two more digits for an opacity below 1.
QString Code(const ReadColour& colour)
{
    // An opacity of 0.5 gives lround(127.5) = 128, so the code gets "80" appended: 00000080 for
    // half-opaque black.
    QString code = QString::fromStdString(FormText(ColourForm::Code, colour.colour));
    if (colour.Translucent())
        code += QStringLiteral("%1").arg(int(std::lround(colour.alpha * 255)), 2, 16, QChar(u'0')).toUpper();
    return code;
}

// Each colour as "CODE×count@line,line", with "=name" where a variable holds it alone.
QStringList Listed(const SheetReading& reading)
{
    QStringList listed;
    for (const SheetColour& colour : reading.colours) {
        QStringList lines;
        for (const int line : colour.lines)
            lines << QString::number(line);
        QString entry = QStringLiteral("%1×%2@%3").arg(Code(colour.colour)).arg(colour.count).arg(lines.join(u','));
        if (!colour.name.empty())
            entry += u'=' + QString::fromStdString(colour.name);
        listed << entry;
    }
    return listed;
}

QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList strings;
    for (const char* text : texts)
        strings << QString::fromUtf8(text);
    return strings;
}

// A table of sheets of a kind, each with what is read from it.
void Columns()
{
    // The colour table and the pair table share these columns, so each writes its rows through
    // Row.
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("expected");
}

void Row(const char* name, SheetKind kind, const char* sheet, std::initializer_list<const char*> expected)
{
    QTest::newRow(name) << kind << QString::fromUtf8(sheet) << Strings(expected);
}

// Each pair as "selector@line: TEXT on BACKGROUND".
QStringList Paired(const SheetReading& reading)
{
    QStringList paired;
    for (const SheetPair& pair : reading.pairs)
        paired << QStringLiteral("%1@%2: %3 on %4")
                      .arg(QString::fromStdString(pair.selector))
                      .arg(pair.line)
                      .arg(Code(pair.text), Code(pair.background));
    return paired;
}

}  // namespace

class TestStyleSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        Columns();
        // Three, eight and four digits are read, each shorthand digit doubled: #abcd is AABBCCDD.
        Row("hex of each length", SheetKind::Css, "a { color: #F80; background: #ff800080; border-color: #abcd }",
            {"FF8800×1@1", "FF800080×1@1", "AABBCCDD×1@1"});
        // Five digits, and seven characters with a non-hex g, are no colour at all.
        Row("not hex", SheetKind::Css, "a { color: #abcde; background: #abcdefg; }", {});
        // Colours are taken from inside shorthands and functions. The alpha .2 of rgba becomes 0.2
        // × 255 = 51, which is 0x33. Lines count from 1.
        Row("in shorthands", SheetKind::Css,
            "a {\n  border: 1px solid #abc;\n  box-shadow: 0 1px 2px rgba(0, 0, 0, .2), inset 0 0 0 1px hsl(0 0% "
            "100%);\n"
            "  outline: 2px dashed oklch(62.8% 0.2577 29.23);\n}",
            {"AABBCC×1@2", "00000033×1@3", "FFFFFF×1@3", "FF0000×1@4"});
        // transparent is listed as black at zero opacity.
        Row("gradients and transparent", SheetKind::Css,
            "a { background: linear-gradient(to right, red, rgb(0 0 255) 50%, transparent); }",
            {"FF0000×1@1", "0000FF×1@1", "00000000×1@1"});
        Row("counted and lines", SheetKind::Css, "a { color: #111 }\nb { color: #111; border-color: #111 }\n",
            {"111111×3@1,2"});
        // Nothing inside comments, quoted strings or url() is taken; only blue in color is.
        Row("comments, strings and url()", SheetKind::Css,
            "/* #ff0000 red */ a { content: \"#00ff00 green\"; background: url(#0000ff) url(\"a#fff.png\");"
            " color: blue }",
            {"0000FF×1@1"});
        // A name counts only where a value takes a colour. Orange in border-top does, while color
        // as a transition property, a font name and a grid-area name do not.
        Row("names only where colours go", SheetKind::Css,
            "a { transition: color 1s; font-family: Orange; grid-area: red; border-top: 1px solid Orange }",
            {"FFA500×1@1"});
        // A custom property is counted where it is declared and where it is used, with its name
        // kept without the dashes.
        Row("a custom property where it is used", SheetKind::Css,
            ":root { --brand: #ff8000; }\na { color: var(--brand); }", {"FF8000×2@1,2=brand"});
        // Unresolved variables fall through nested fallbacks to the literal colour.
        Row("a fallback", SheetKind::Css, "a { color: var(--missing, var(--also-missing, #123456)); }", {"123456×1@1"});
        // The rule's own --bs-text-opacity of 1 wins over the :root value of 0.5, so the colour is
        // opaque. The rgb parts come from the variable list.
        Row("built from parts", SheetKind::Css,
            ":root { --bs-primary-rgb: 13, 110, 253; --bs-text-opacity: 0.5; }\n"
            ".text-primary { --bs-text-opacity: 1; color: rgba(var(--bs-primary-rgb), var(--bs-text-opacity)) "
            "!important; }",
            {"0D6EFD×1@2"});
        // p resolves its cycle through its fallback. q has no fallback, so nothing from it is
        // listed.
        Row("a cycle falls back", SheetKind::Css,
            ":root { --a: var(--b); --b: var(--a); }\np { color: var(--a, #010203); }\nq { color: var(--b); }",
            {"010203×1@2"});
        // The // comment is skipped. darken($brand, 5%) adds no entry, so only the declaration and
        // the plain use count.
        Row("sass variables", SheetKind::Scss,
            "$brand: #ff8000; // #000000 is no colour here\n.a { color: $brand; &:hover { color: darken($brand, 5%) } "
            "}",
            {"FF8000×2@1,2=brand"});
        Row("less variables", SheetKind::Less, "@muted: #777;\n.a { color: @muted; }", {"777777×2@1,2=muted"});
        // Only the style element and style attributes are read; the attribute name matches in
        // capitals. The commented-out tag, the element text and the script are left alone.
        Row("html", SheetKind::Html,
            "<!doctype html>\n<style>\np { color: #111 }\n</style>\n<!-- <p style=\"color: #999\"> -->\n"
            "<p class=x STYLE='background: #222; color: #333'>#444</p>\n<script>x = \"color: #555\"</script>",
            {"111111×1@3", "222222×1@6", "333333×1@6"});
    }

    void colours()
    {
        QFETCH(SheetKind, kind);
        QFETCH(QString, sheet);
        QFETCH(QStringList, expected);
        const SheetReading reading = ReadStyleSheet(sheet.toStdString(), kind);
        QCOMPARE(Listed(reading), expected);
        // A well-formed sheet is read to its end.
        QVERIFY(!reading.partial);
    }

    void pairs_data()
    {
        Columns();
        // The selector keeps its newline, and the pair is dated to the line the selector starts
        // on.
        Row("text and background", SheetKind::Css,
            "p { margin: 0 }\n.note,\n.aside { color: #767676; background-color: white; }",
            {".note,\n.aside@2: 767676 on FFFFFF"});
        // The last color in the rule, #000, wins over red.
        Row("the last of each", SheetKind::Css, "p { color: red; background: #fff; color: #000 }",
            {"p@1: 000000 on FFFFFF"});
        // A background shorthand with a colour and no picture counts as the background colour.
        Row("a plain background shorthand", SheetKind::Css, "p { color: #000; background: #eee no-repeat }",
            {"p@1: 000000 on EEEEEE"});
        // A picture or gradient hides what is under the text, so neither rule gives a pair.
        Row("a background picture or gradient", SheetKind::Css,
            "p { color: #000; background: #eee url(a.png) }\nq { color: #000; background: linear-gradient(#fff, #fff) "
            "}",
            {});
        // Without a background there is no pair.
        Row("only a text colour", SheetKind::Css, "p { color: #000 }", {});
        // The background comes from the fallback of an unset variable. The translucent text is
        // kept with its alpha, 00000080.
        Row("translucent text", SheetKind::Css, "p { color: rgb(0 0 0 / 50%); background: var(--ground, #fff) }",
            {"p@1: 00000080 on FFFFFF"});
        Row("within @media", SheetKind::Css,
            "@media (prefers-color-scheme: dark) {\n  p { color: #eee; background: #111 }\n}",
            {"p@2: EEEEEE on 111111"});
        // The nested rule's selector is joined onto its parent's as .card:hover, and the pair
        // takes its own colours.
        Row("nested", SheetKind::Scss, ".card {\n  color: #000;\n  &:hover { color: #111; background: #eee }\n}",
            {".card:hover@3: 111111 on EEEEEE"});
        // A style attribute's pair is named after its tag, div[style], and dated to the line the
        // tag opens on.
        Row("a style attribute", SheetKind::Html, "<div\nstyle=\"color: #fff; background: #000\">",
            {"div[style]@1: FFFFFF on 000000"});
    }

    void pairs()
    {
        QFETCH(SheetKind, kind);
        QFETCH(QString, sheet);
        QFETCH(QStringList, expected);
        QCOMPARE(Paired(ReadStyleSheet(sheet.toStdString(), kind)), expected);
    }

    // One grey in three spellings is one group; what the eye tells apart is not.
    void nearColoursGrouped()
    {
        // #777 and rgb(119 119 119) spell the same grey, and 767676, 787878 and 7A7A7A sit too
        // near it to tell apart. 808080 and the translucent grey each get their own group. Groups
        // are numbered in order of first appearance.
        const SheetReading reading = ReadStyleSheet(
            "a { color: #777; border-color: #000 } b { color: #767676 } c { color: #787878; background: #7a7a7a }"
            " d { color: #808080 } e { color: rgb(119 119 119 / 50%) }",
            SheetKind::Css);
        QStringList groups;
        for (const SheetColour& colour : reading.colours)
            groups << QStringLiteral("%1:%2").arg(Code(colour.colour)).arg(colour.group);
        QCOMPARE(groups,
                 Strings({"777777:0", "000000:1", "767676:0", "787878:0", "7A7A7A:0", "808080:2", "77777780:3"}));
    }

    // What never ends ends the reading there, said; what is kept before it stands.
    void brokenSheets_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("why");
        // The reason is compared word for word, and the line it names is the one where the comment
        // opens.
        QTest::newRow("comment") << QStringLiteral("a { color: #111 }\n/* b { color: #222 }") << Strings({"111111×1@1"})
                                 << QStringLiteral("en kommentar på rad 2 tar aldrig slut");
        QTest::newRow("string") << QStringLiteral("a { color: #111 }\nb { content: 'x; color: #222 }")
                                << Strings({"111111×1@1"}) << QStringLiteral("en sträng på rad 2 tar aldrig slut");
    }

    void brokenSheets()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, expected);
        QFETCH(QString, why);
        // An unclosed string ends at its line in CSS: here the sheet ends on that line.
        const SheetReading reading = ReadStyleSheet(sheet.toStdString(), SheetKind::Css);
        QCOMPARE(Listed(reading), expected);
        // The reading reports that it stopped early.
        QVERIFY(reading.partial);
        QCOMPARE(QString::fromStdString(reading.whyPartial), why);
    }

    // Each kind within a second, however it was made to take long.
    void hostileSheets_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("partial");  // 1, 0, or −1 for either
        QByteArray deep;
        // 10,000 rules are opened and none is closed; the CSS reading must report itself partial.
        for (int level = 0; level < 10000; ++level)
            deep += "a { color: #111; ";
        QTest::newRow("nested 10,000 deep") << deep << 1;
        // Each variable holds the one before it twice. Expanded text for --v39 would hold 2^39
        // copies of the colour, so it must not be built out in full.
        QByteArray doubling = ":root { --v0: #123456; ";
        for (int level = 1; level < 40; ++level)
            doubling += QStringLiteral("--v%1: var(--v%2) var(--v%2); ").arg(level).arg(level - 1).toUtf8();
        doubling += "} a { border-color: var(--v39) }";
        QTest::newRow("variables doubling") << doubling << 0;
        // A chain of 20,000 variables, each referring to the one before, all in a single rule.
        QByteArray chained = "a { --v0: #123456; ";
        for (int level = 1; level < 20000; ++level)
            chained += QStringLiteral("--v%1: var(--v%2); ").arg(level).arg(level - 1).toUtf8();
        chained += "color: var(--v19999) }";
        QTest::newRow("a rule of 20,000 variables") << chained << 0;
        QByteArray bytes(200000, '\0');
        // A fixed seed of 7 gives the same bytes on every run. Either partial result is accepted.
        std::mt19937 random(7);
        for (char& byte : bytes)
            byte = char(random() % 256);
        QTest::newRow("random bytes") << bytes << -1;
        // 100,000 opening parentheses come before a rule and none is closed; the CSS reading is
        // expected to be complete.
        QTest::newRow("parentheses never closed") << QByteArray(100000, '(') + "a { color: #111 }" << 0;
    }

    void hostileSheets()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(int, partial);
        QElapsedTimer timer;
        timer.start();
        // All four kinds must read each sheet within the time limit. partial is only checked for
        // CSS, and not at all when it is −1.
        for (const SheetKind kind : {SheetKind::Css, SheetKind::Scss, SheetKind::Less, SheetKind::Html}) {
            const SheetReading reading
                = ReadStyleSheet(std::string_view(sheet.constData(), std::size_t(sheet.size())), kind);
            if (kind == SheetKind::Css && partial >= 0)
                QCOMPARE(reading.partial, partial == 1);
        }
        // The sanitizers slow every step many times over: there it need only end.
        QVERIFY2(timer.elapsed() < (kSanitized ? 60000 : 4000), qPrintable(QString::number(timer.elapsed())));
    }
};

QTEST_APPLESS_MAIN(TestStyleSheet)
#include "tst_style_sheet.moc"
