// SPDX-License-Identifier: MIT
// The real executable run as a script runs it: each option's output and exit status, with
// no display at all; --pick on a private X server, and through a desktop portal of the
// tests' own in a headless Weston (run alone: tst_command_line pickThroughAPortal).
#include "fake_portal_process.h"
#include "sanitizers.h"
#include "session_bus.h"
#include "weston.h"
#include "x_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// The executable's path is given by the build as a macro, so the tests run the real program rather
// than linking its code.
const QString kProgram = QStringLiteral(KROMALO_EXECUTABLE);

// status stays at -1 when Run gives up on a timeout or crash, and every status the tests expect
// differs from it.
struct Ran
{
    int status = -1;
    QString out;
    QString err;
};

// Run without any display: no GUI platform may be needed, and none that is named can load.
Ran Run(const QStringList& arguments)
{
    QProcess kromalo;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables removed and a platform name that no plugin has, any command that
    // tries to open a GUI fails instead of reaching the desktop the tests happen to run on; the
    // "--pick with no display" row relies on this.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-at-all"));
    kromalo.setProcessEnvironment(environment);
    kromalo.start(kProgram, arguments);
    // A run that takes more than ten seconds, or ends in a crash, returns the default Ran, so the
    // status comparison fails.
    if (!kromalo.waitForFinished(10000) || kromalo.exitStatus() != QProcess::NormalExit)
        return {};
    return {kromalo.exitCode(), QString::fromUtf8(kromalo.readAllStandardOutput()),
            QString::fromUtf8(kromalo.readAllStandardError())};
}

}  // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");  // the whole of standard output, or its start where it ends in "…"
        QTest::addColumn<QString>("err");  // a part of standard error
        // err is checked with contains, so an empty string in this column accepts anything on
        // stderr.
        const auto row = [](const char* name, QStringList arguments, int status, const char* out, const char* err) {
            QTest::newRow(name) << arguments << status << QString::fromUtf8(out) << QString::fromUtf8(err);
        };
        // KROMALO_VERSION is a string literal joined to "Kromalo " at compile time.
        row("--version", {QStringLiteral("--version")}, 0, "Kromalo " KROMALO_VERSION "\n", "");
        row("-v", {QStringLiteral("-v")}, 0, "Kromalo " KROMALO_VERSION "\n", "");
        row("--help", {QStringLiteral("--help")}, 0, "Användning: kromalo [FLAGGA]...\n…", "");
        row("-h", {QStringLiteral("-h")}, 0, "Användning: kromalo [FLAGGA]...\n…", "");
        // Orange has a CSS name, so the name line ends a list of seven; the order follows
        // colour::kColourForms.
        row("--convert, every form", {QStringLiteral("--convert"), QStringLiteral("orange")}, 0,
            "FFA500\n#FFA500\nrgb(255, 165, 0)\nhsl(38.8, 100%, 50%)\nhwb(38.8 0% 0%)\noklch(79.27% 0.171 "
            "70.7)\norange\n",
            "");
        // #ff8000 has no CSS name, so its name line is left out rather than replaced with #hex.
        row("--convert, no name among them", {QStringLiteral("--convert"), QStringLiteral("#ff8000")}, 0,
            "FF8000\n#FF8000\nrgb(255, 128, 0)\nhsl(30, 100%, 50%)\nhwb(30 0% 0%)\noklch(73.2% 0.1858 53)\n", "");
        // "name" of an unnamed colour falls back to #hex, and "HEX" and "Name" show that case is
        // ignored.
        const std::pair<const char*, const char*> forms[]
            = {{"hex", "FF8000"},           {"#hex", "#FF8000"},
               {"rgb", "rgb(255, 128, 0)"}, {"hsl", "hsl(30, 100%, 50%)"},
               {"hwb", "hwb(30 0% 0%)"},    {"oklch", "oklch(73.2% 0.1858 53)"},
               {"name", "#FF8000"},         {"HEX", "FF8000"},
               {"Name", "#FF8000"}};
        for (const auto& [form, out] : forms)
            QTest::newRow(qPrintable(QStringLiteral("--format %1").arg(QLatin1String(form))))
                << QStringList{QStringLiteral("--convert"), QStringLiteral("rgb(255 128 0)"),
                               QStringLiteral("--format"), QString::fromLatin1(form)}
                << 0 << QString::fromLatin1(out) + u'\n' << QString();
        row("--format name of a named colour",
            {QStringLiteral("--convert"), QStringLiteral("#F0F8FF"), QStringLiteral("--format"),
             QStringLiteral("name")},
            0, "aliceblue\n", "");
        // A lone "…" makes the stdout prefix empty, so only the exit status and the stderr remark
        // are checked.
        row("a colour outside sRGB, mapped with a remark",
            {QStringLiteral("--convert"), QStringLiteral("color(display-p3 0 1 0)"), QStringLiteral("--format"),
             QStringLiteral("hex")},
            0, "…", "utanför sRGB");
        row("an unreadable colour", {QStringLiteral("--convert"), QStringLiteral("grönaktig")}, 2, "",
            "Skriv en färgkod, som FF8000");
        // 777777 on white gives 4.47:1, which fails AA for normal text; the nearest darker colour
        // that passes is 767676, at 4.54:1.
        row("--contrast", {QStringLiteral("--contrast"), QStringLiteral("777777"), QStringLiteral("white")}, 0,
            "Kontrast 4,47:1 (WCAG 2)\n"
            "  normal text: AA underkänd, AAA underkänd\n"
            "  stor text: AA godkänd, AAA underkänd\n"
            "  grafik och kontroller: godkänd\n"
            "APCA Lc 71,1 (utkast till WCAG 3)\n"
            "  brödtext: underkänd, stor och fet text: godkänd, rubriker: godkänd, annat än text: godkänd\n"
            "Närmaste textfärger som klarar det\n"
            "  för 4,5:1: mörkare 767676 (4,54:1)\n"
            "  för 7:1: mörkare 595959 (7,00:1)\n",
            "");
        // 38% black over white is 255 × 0.62 ≈ 158 = 9E9E9E, and the report opens with that colour
        // as shown.
        row("--contrast of translucent text, laid over its background",
            {QStringLiteral("--contrast"), QStringLiteral("rgba(0,0,0,.38)"), QStringLiteral("white")}, 0,
            "Texten lagd över bakgrunden: 9E9E9E\nKontrast 2,67:1 (WCAG 2)\n"
            "  normal text: AA underkänd, AAA underkänd\n  stor text: AA underkänd, AAA underkänd\n…",
            "");
        // A 60% black background is laid over white: 255 × 0.4 = 102 = 666666.
        row("--contrast on a translucent background, laid over white",
            {QStringLiteral("--contrast"), QStringLiteral("#000"), QStringLiteral("rgb(0 0 0 / 60%)")}, 0,
            "Bakgrunden lagd över vitt: 666666\nKontrast 3,65:1 (WCAG 2)\n…", "");
        // Black on 777777 already passes 4.5:1, so only the 7:1 line appears, and it says that no
        // text colour reaches 7:1 on this background.
        row("--contrast where no text colour reaches 7:1",
            {QStringLiteral("--contrast"), QStringLiteral("000"), QStringLiteral("777777")}, 0,
            "Kontrast 4,68:1 (WCAG 2)\n"
            "  normal text: AA godkänd, AAA underkänd\n"
            "  stor text: AA godkänd, AAA godkänd\n"
            "  grafik och kontroller: godkänd\n"
            "APCA Lc 33,0 (utkast till WCAG 3)\n"
            "  brödtext: underkänd, stor och fet text: underkänd, rubriker: underkänd, annat än text: godkänd\n"
            "Närmaste textfärger som klarar det\n"
            "  för 7:1: Ingen textfärg når 7:1 på denna bakgrund\n",
            "");
        // A ratio shown as 4,49 still fails AA, which keeps the boundary at 4.5 from being met by
        // rounding.
        row("--contrast just below AA",
            {QStringLiteral("--contrast"), QStringLiteral("#0078D7"), QStringLiteral("#fff")}, 0,
            "Kontrast 4,49:1 (WCAG 2)\n  normal text: AA underkänd, AAA underkänd\n…", "");
        row("--contrast of one colour", {QStringLiteral("--contrast"), QStringLiteral("777777")}, 2, "", "två färger");
        row("--contrast of an unreadable colour",
            {QStringLiteral("--contrast"), QStringLiteral("x"), QStringLiteral("fff")}, 2, "", "Skriv en färgkod");
        row("an unknown option", {QStringLiteral("--bogus")}, 2, "", "okänd flagga: --bogus");
        // The toolkit's own option, written with a single dash, is reported under its long form.
        row("one of the toolkit's", {QStringLiteral("-reverse")}, 2, "", "okänd flagga: --reverse");
        row("an unknown form",
            {QStringLiteral("--convert"), QStringLiteral("fff"), QStringLiteral("--format"), QStringLiteral("cmyk")}, 2,
            "", "okänd form: cmyk");
        // The message is compared in full, prefix and newline included, and the same message
        // serves both misplaced modifiers.
        row("--json without --contrast", {QStringLiteral("--convert"), QStringLiteral("fff"), QStringLiteral("--json")},
            2, "", "kromalo: --json hör till --contrast och --audit, --format till --pick, --convert och --palette.\n");
        row("--format with --contrast",
            {QStringLiteral("--contrast"), QStringLiteral("000"), QStringLiteral("fff"), QStringLiteral("--format"),
             QStringLiteral("hex")},
            2, "", "kromalo: --json hör till --contrast och --audit, --format till --pick, --convert och --palette.\n");
        row("two commands", {QStringLiteral("--version"), QStringLiteral("--help")}, 2, "", "ange en av");
        row("a value missing", {QStringLiteral("--convert")}, 2, "", "saknar sitt värde");
        row("an argument left over", {QStringLiteral("--convert"), QStringLiteral("fff"), QStringLiteral("fff")}, 2, "",
            "okänt argument");
        // --pick needs a display, so in Run's environment it fails with status 2 and mentions the
        // screen.
        row("--pick with no display", {QStringLiteral("--pick")}, 2, "", "skärm");
    }
    // A trailing "…" turns the stdout check into a prefix check. Every run that fails must also
    // leave stdout empty, so an error never yields half an output.
    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Ran ran = Run(arguments);
        QCOMPARE(ran.status, status);
        if (out.endsWith(u'…'))
            QVERIFY2(ran.out.startsWith(out.chopped(1)), qPrintable(ran.out));
        else
            QCOMPARE(ran.out, out);
        QVERIFY2(ran.err.contains(err), qPrintable(ran.err));
        if (status != 0)
            QVERIFY(ran.out.isEmpty());
    }

    // For scripts: one JSON object, the exact ratio as a number, the levels as booleans.
    void contrastAsJson()
    {
        // 126640 on white is 6.999:1, just under 7, so AAA fails for normal text but passes for
        // large text; the only suggestion is for 7, a darker #116640 with no lighter colour.
        const Ran ran = Run({QStringLiteral("--contrast"), QStringLiteral("126640"), QStringLiteral("FFFFFF"),
                             QStringLiteral("--json")});
        QCOMPARE(ran.status, 0);
        QJsonParseError error;
        const QJsonObject result = QJsonDocument::fromJson(ran.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(result.value(QStringLiteral("text")).toString(), QStringLiteral("#126640"));
        QCOMPARE(result.value(QStringLiteral("background")).toString(), QStringLiteral("#FFFFFF"));
        // The tolerance is far finer than the two decimals that the text output shows, so the JSON
        // ratio must not be rounded.
        QVERIFY(qAbs(result.value(QStringLiteral("ratio")).toDouble() - 6.99929725) < 1e-6);
        QCOMPARE(result.value(QStringLiteral("normal")).toObject().value(QStringLiteral("aa")).toBool(), true);
        QCOMPARE(result.value(QStringLiteral("normal")).toObject().value(QStringLiteral("aaa")).toBool(), false);
        QCOMPARE(result.value(QStringLiteral("large")).toObject().value(QStringLiteral("aaa")).toBool(), true);
        QCOMPARE(result.value(QStringLiteral("graphics")).toBool(), true);
        QVERIFY(result.value(QStringLiteral("apca")).toObject().value(QStringLiteral("lc")).isDouble());
        // For opaque colours, the colours as shown are the same as those given.
        QCOMPARE(result.value(QStringLiteral("shown")).toObject(),
                 (QJsonObject{{QStringLiteral("text"), QStringLiteral("#126640")},
                              {QStringLiteral("background"), QStringLiteral("#FFFFFF")}}));
        // Only AAA for normal text fails: its nearest colours, darker only.
        QCOMPARE(result.value(QStringLiteral("suggestions")).toObject(),
                 (QJsonObject{{QStringLiteral("7"), QJsonObject{{QStringLiteral("lighter"), QJsonValue()},
                                                                {QStringLiteral("darker"), QStringLiteral("#116640")}}}}));
    }

    // Translucent text as the page shows it, and the nearest colours for each ratio it fails,
    // the same as the window shows.
    void translucentContrastAsJson()
    {
        const Ran ran = Run({QStringLiteral("--contrast"), QStringLiteral("rgba(0,0,0,.38)"), QStringLiteral("white"),
                             QStringLiteral("--json")});
        QCOMPARE(ran.status, 0);
        QVERIFY2(ran.err.isEmpty(), qPrintable(ran.err));  // the opacity was used, not dropped
        const QJsonObject result = QJsonDocument::fromJson(ran.out.toUtf8()).object();
        // The colours as given, their opacity too; as shown, laid over.
        QCOMPARE(result.value(QStringLiteral("text")).toString(), QStringLiteral("#00000061"));
        QCOMPARE(result.value(QStringLiteral("background")).toString(), QStringLiteral("#FFFFFF"));
        QCOMPARE(result.value(QStringLiteral("shown")).toObject().value(QStringLiteral("text")).toString(),
                 QStringLiteral("#9E9E9E"));
        QVERIFY(qAbs(result.value(QStringLiteral("ratio")).toDouble() - 2.6792) < 1e-4);
        const QJsonObject suggestions = result.value(QStringLiteral("suggestions")).toObject();
        // A key appears for each ratio the pair fails (3, 4.5 and 7), and lighter is null for 3:1.
        QCOMPARE(suggestions.keys(), (QStringList{QStringLiteral("3"), QStringLiteral("4.5"), QStringLiteral("7")}));
        QCOMPARE(suggestions.value(QStringLiteral("3")).toObject().value(QStringLiteral("lighter")), QJsonValue());
        QCOMPARE(suggestions.value(QStringLiteral("4.5")).toObject().value(QStringLiteral("darker")).toString(),
                 QStringLiteral("#767676"));
    }

    // For a project's checks: 1 where a pair fails AA for normal text, 0 where every pair
    // passes (or there is none), 2 where the file is no style sheet or cannot be read.
    void auditStatus_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");  // the summary's start after the file, or a part of the message
        // 767676 on white is 4.54:1, so the pair passes and the status is 0.
        QTest::newRow("passing") << QStringLiteral("a.css") << QByteArray("p { color: #767676; background: #fff }") << 0
                                 << QStringLiteral("2 färger i 2 grupper, 1 par av text och bakgrund, 0 underkända");
        // The variable makes #777 the text of .note, which fails on white and gives status 1; the
        // black-on-white pair passes. The three colours are #777, #000 and #fff.
        QTest::newRow("failing") << QStringLiteral("a.scss")
                                 << QByteArray("$muted: #777;\np { color: #000; background: #fff }\n"
                                               ".note { color: $muted; background: #fff }")
                                 << 1 << QStringLiteral("3 färger");
        // The HTML style sets a colour without a background, so there is no pair to fail.
        QTest::newRow("no pairs") << QStringLiteral("a.html") << QByteArray("<p style='color: red'>") << 0
                                  << QStringLiteral("1 färger i 1 grupper, 0 par");
        // The CSS contents do not matter; the .txt extension alone gets the file refused.
        QTest::newRow("not a style sheet")
            << QStringLiteral("a.txt") << QByteArray("p { color: red }") << 2 << QStringLiteral("ingen stilmall");
        // The explicit length keeps the NUL and control bytes that a C-string constructor would
        // stop at.
        QTest::newRow("binary") << QStringLiteral("b.css") << QByteArray("p {\0\1\2 color: red }", 20) << 2
                                << QStringLiteral("ingen textfil");
        // An empty file name stands for a path to missing.css that is never written.
        QTest::newRow("missing") << QStringLiteral("") << QByteArray() << 2 << QStringLiteral("kan inte läsas");
    }

    void auditStatus()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(int, status);
        QFETCH(QString, said);
        const QTemporaryDir folder;
        // QTemporaryDir removes the folder and its file when the test ends.
        const QString path = folder.filePath(file.isEmpty() ? QStringLiteral("missing.css") : file);
        if (!file.isEmpty()) {
            QFile written(path);
            QVERIFY(written.open(QIODevice::WriteOnly) && written.write(contents) == contents.size());
        }
        const Ran ran = Run({QStringLiteral("--audit"), path});
        QCOMPARE(ran.status, status);
        // For status 2, only stderr carries the reason. Otherwise the summary begins with the path
        // and ": ".
        if (status == 2)
            QVERIFY2(ran.err.contains(said) && ran.out.isEmpty(), qPrintable(ran.err));
        else
            QVERIFY2(ran.out.startsWith(path + QStringLiteral(": ") + said), qPrintable(ran.out));
    }

    // The failing pairs first, with their selector and line and the fields of --contrast --json.
    void auditAsJson()
    {
        const QTemporaryDir folder;
        QFile sheet(folder.filePath(QStringLiteral("site.css")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(":root { --muted: #777; }\nbody { color: #222; background: #fff }\n"
                    ".note { color: var(--muted); background-color: white; border: 1px solid #767676 }\n"
                    ".ghost { color: rgb(0 0 0 / 38%); background: #fff }\n");
        sheet.close();
        const Ran ran = Run({QStringLiteral("--audit"), sheet.fileName(), QStringLiteral("--json")});
        // Status 1 comes from .note, since #777 on white fails AA for normal text.
        QCOMPARE(ran.status, 1);
        const QJsonObject audit = QJsonDocument::fromJson(ran.out.toUtf8()).object();
        const QJsonArray colours = audit.value(QStringLiteral("colours")).toArray();
        QCOMPARE(colours.first().toObject(),
                 (QJsonObject{{QStringLiteral("colour"), QStringLiteral("#777777")},
                              {QStringLiteral("count"), 2},
                              {QStringLiteral("lines"), QJsonArray{1, 3}},
                              {QStringLiteral("group"), 0},
                              {QStringLiteral("name"), QStringLiteral("muted")}}));
        QCOMPARE(colours.at(3).toObject().value(QStringLiteral("colour")), QJsonValue(QStringLiteral("#767676")));
        // #767676 is close enough to #777777 to share its group.
        QCOMPARE(colours.at(3).toObject().value(QStringLiteral("group")), QJsonValue(0));  // one grey
        const QJsonArray pairs = audit.value(QStringLiteral("pairs")).toArray();
        // There are three pairs (body, .note and .ghost), and the failing .note is listed first.
        QCOMPARE(pairs.size(), 3);
        const QJsonObject failing = pairs.first().toObject();
        QCOMPARE(failing.value(QStringLiteral("selector")).toString(), QStringLiteral(".note"));
        QCOMPARE(failing.value(QStringLiteral("line")).toInt(), 3);
        QCOMPARE(failing.value(QStringLiteral("normal")).toObject().value(QStringLiteral("aa")).toBool(), false);
        QCOMPARE(failing.value(QStringLiteral("suggestions"))
                     .toObject()
                     .value(QStringLiteral("4.5"))
                     .toObject()
                     .value(QStringLiteral("darker"))
                     .toString(),
                 QStringLiteral("#767676"));
        // Translucent text: also the same colour at the lowest opacity that passes.
        const QJsonObject ghost = pairs.at(1).toObject();
        QCOMPARE(ghost.value(QStringLiteral("selector")).toString(), QStringLiteral(".ghost"));
        // 0.54 is the lowest opacity of the same black that passes 4.5:1 on white; only
        // translucent text gets this field.
        QCOMPARE(ghost.value(QStringLiteral("alpha")).toObject().value(QStringLiteral("4.5")).toDouble(), 0.54);
        QVERIFY(!failing.contains(QStringLiteral("alpha")));
        // partial is false because the file was read whole.
        QCOMPARE(audit.value(QStringLiteral("partial")).toBool(), false);
    }

    // A palette from a style sheet, written as another program reads it.
    void paletteConverted()
    {
        const QTemporaryDir folder;
        QFile sheet(folder.filePath(QStringLiteral("colours.scss")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        // $shadow carries opacity, and #ccc has no variable name.
        sheet.write("$brand: #ff8000;\n$shadow: rgb(0 0 0 / 50%);\na { color: $brand; border-color: #ccc }\n");
        sheet.close();
        const Ran css
            = Run({QStringLiteral("--palette"), sheet.fileName(), QStringLiteral("--format"), QStringLiteral("css")});
        QCOMPARE(css.status, 0);
        // Variables keep their names, and the unnamed #ccc, third in the file, is called farg-3.
        // 50% opacity is written as 0.5.
        QCOMPARE(css.out,
                 QStringLiteral(":root {\n  --brand: #ff8000;\n  --shadow: rgb(0 0 0 / 0.5);\n"
                                "  --farg-3: #cccccc;\n}\n"));
        const Ran gpl
            = Run({QStringLiteral("--palette"), sheet.fileName(), QStringLiteral("--format"), QStringLiteral("gpl")});
        QCOMPARE(gpl.status, 0);
        // The gpl form pads each channel to three places, then a tab and the name.
        QVERIFY2(gpl.out.contains(QStringLiteral("255 128   0\tbrand\n")), qPrintable(gpl.out));
        // gpl cannot hold opacity, so the note about $shadow's opacity goes to stderr while the
        // status stays 0.
        QVERIFY2(gpl.err.contains(QStringLiteral("genomskinlighet")), qPrintable(gpl.err));
        // ase is not one of the palette formats, so the run ends with 2.
        QCOMPARE(Run({QStringLiteral("--palette"), sheet.fileName(), QStringLiteral("--format"), QStringLiteral("ase")})
                     .status,
                 2);
    }

    // On a private X server: the colour under the pointer, clicked; Esc cancels.
    void pickOnX11()
    {
        XSession x;
        QVERIFY2(x.IsRunning(), "Xvfb did not start");
        // The pointer, moved to (200, 200), lies inside the filled square from (100, 100) to (300,
        // 300).
        x.Fill(QRect(100, 100, 200, 200), QColor(0x12, 0x34, 0x56));
        // The same run is taken once with a click and once cancelled with Esc.
        for (const bool take : {true, false}) {
            x.Move(QPoint(200, 200));
            auto kromalo
                = x.Start(kProgram, {QStringLiteral("--pick"), QStringLiteral("--format"), QStringLiteral("rgb")});
            // Waiting for the "Förstoring" window makes sure the click or key reaches a picker
            // that is already up.
            QVERIFY2(x.WaitForWindow(*kromalo, QStringLiteral("Förstoring")), "no magnifier");
            if (take) {
                x.Button(1, true);
                x.Button(1, false);
            } else {
                x.Key("Escape");
            }
            QVERIFY(kromalo->waitForFinished(10000));
            QCOMPARE(kromalo->exitCode(), take ? 0 : 1);
            // 0x12, 0x34 and 0x56 are 18, 52 and 86.
            QCOMPARE(QString::fromUtf8(kromalo->readAllStandardOutput()),
                     take ? QStringLiteral("rgb(18, 52, 86)\n") : QString());
        }
    }

    // In a Wayland session, through the desktop's portal: the colour its picker answers, as
    // this portal gives no picture of the screen, which the program says.
    // A portal that never answers ends the pick at the program's patience (1.5 s here), and
    // Ctrl+C ends it at once, closing the portal's request, as the end of its terminal does.
    void pickThroughAPortal_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("interruption");  // a signal, or 0
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // The fake portal gives no picture of the screen, so every row but "an error" and "no
        // answer" expects this message on stderr.
        const QString noPicture = QStringLiteral("ingen skärmbild");
        QTest::newRow("a colour") << QStringLiteral("success") << 0 << 0 << QStringLiteral("#FF8000\n") << noPicture;
        QTest::newRow("cancelled") << QStringLiteral("cancel") << 0 << 1 << QString() << noPicture;
        QTest::newRow("an error") << QStringLiteral("error") << 0 << 2 << QString() << QStringLiteral("kunde inte");
        // With no answer, the 1.5 s patience runs out and the pick fails with 2.
        QTest::newRow("no answer") << QStringLiteral("silent") << 0 << 2 << QString() << QStringLiteral("svarade inte");
        // An interrupted pick counts as cancelled and ends with 1, like "cancel".
        QTest::newRow("Ctrl+C") << QStringLiteral("silent") << SIGINT << 1 << QString() << noPicture;
        QTest::newRow("its terminal gone") << QStringLiteral("silent") << SIGHUP << 1 << QString() << noPicture;
    }
    void pickThroughAPortal()
    {
        QFETCH(QString, answer);
        QFETCH(int, interruption);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        SessionBus bus;
        Compositor weston;
        QVERIFY2(bus.IsRunning() && weston.Running(), "no private session bus or headless weston");
        FakePortal portal;
        QVERIFY(portal.Start({answer}));
        QProcess kromalo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A patience of 1.5 s lets the "no answer" row end well within the ten seconds waited
        // below.
        environment.insert(QStringLiteral("KROMALO_PORTAL_PATIENCE_MS"), QStringLiteral("1500"));
        kromalo.setProcessEnvironment(environment);
        kromalo.start(kProgram, {QStringLiteral("--pick")});
        if (interruption) {
            // The signal is sent only after the portal has seen the request, so it arrives while
            // the pick is waiting.
            QTRY_VERIFY(portal.Said().contains(u"asked"));
            ::kill(static_cast<pid_t>(kromalo.processId()), interruption);
            // At once; the sanitizers' check for leaks at the end takes seconds on a busy machine.
            QVERIFY2(kromalo.waitForFinished(kSanitized ? 10000 : 1000), "Ctrl+C was not answered at once");
            // The portal must record that the request was closed, not merely that the program
            // ended.
            QTRY_VERIFY(portal.Said().contains(u"closed"));
        } else {
            QVERIFY(kromalo.waitForFinished(10000));
        }
        // NormalExit shows that the program handled the signal and exited, rather than being
        // killed by it.
        QCOMPARE(kromalo.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kromalo.exitCode(), status);
        QCOMPARE(QString::fromUtf8(kromalo.readAllStandardOutput()), out);
        const QString message = QString::fromUtf8(kromalo.readAllStandardError());
        QVERIFY2(message.contains(err), qPrintable(message));
        QVERIFY(portal.Stop());
    }
};

// The test runner itself needs no GUI; the pick tests give the program its own sessions.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
