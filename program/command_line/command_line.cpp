// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "colour/colour_forms.h"
#include "colour/colour_reading.h"
#include "colour/contrast.h"
#include "colour_in/code_texts.h"
#include "colour_out/contrast_texts.h"
#include "frame/version_block.h"
#include "palette/audit_texts.h"
#include "palette/palette_formats.h"
#include "program/exit_status.h"
#include "program/window_module.h"

#include <QCommandLineParser>
#include <QJsonDocument>

#include <cstdio>
#include <optional>

namespace {

using exit_status::kDone;
using exit_status::kFailed;
using exit_status::kPairFails;

// The forms by the names that --format takes, as "Kopiera som" offers them.
constexpr std::pair<const char*, colour::ColourForm> kFormats[] = {
    {"hex", colour::ColourForm::Code},  {"#hex", colour::ColourForm::HashCode}, {"rgb", colour::ColourForm::Rgb},
    {"hsl", colour::ColourForm::Hsl},   {"hwb", colour::ColourForm::Hwb},       {"oklch", colour::ColourForm::Oklch},
    {"name", colour::ColourForm::Name},
};

// Written to standard output unchanged by --help; the text already ends in a newline, so none is
// added. The --help and -h test rows match its first line exactly, so that line cannot change
// without them.
const char* const kHelp = R"(Användning: kromalo [FLAGGA]...
Färgväljare för den som skriver HTML för hand. Utan flaggor öppnas fönstret.

  --pick                    hämta en färg från skärmen och skriv ut den
  --convert FÄRG            skriv ut FÄRG i en annan form
  --contrast TEXT BAKGRUND  kontrasten för textfärgen TEXT på färgen BAKGRUND:
                            WCAG 2-talet, nivåerna som nås, APCA Lc och de
                            närmaste textfärgerna som klarar det; en genomskinlig
                            färg läggs över den under, som på sidan
  --format FORM             formen som skrivs: hex, #hex, rgb, hsl, hwb, oklch
                            eller name (namnet, där färgen har ett, annars #hex);
                            för --pick är #hex förvalt, --convert utan --format
                            skriver alla former, en på varje rad
  --audit FIL               färgerna som stilmallen FIL (.css, .scss, .less eller
                            .html) använder, hur ofta och på vilka rader, nära
                            färger i grupper, och varje regels par av text och
                            bakgrund, de underkända först; slutstatus 1 när
                            något par inte klarar AA för normal text (4,5:1)
  --palette FIL             läs en palett (.gpl, .json, en stilmall eller en lista
                            med koder) och skriv den i formen --format ger: gpl,
                            css, scss, json eller text (förvald)
  --json                    med --contrast och --audit: skriv ut ett JSON-objekt
  -h, --help                visa den här hjälpen och avsluta
  -v, --version             visa versionen och avsluta

En FÄRG skrivs som i en stilmall, till exempel FF8000, #f80, rgb(255 128 0),
hsl(30 100% 50%), oklch(73% 0.19 53) eller orange.

Slutstatus: 0 när det gick, 1 när hämtningen avbröts eller ett par var
underkänt, 2 vid fel.
)";

// Adds the newline before converting to UTF-8, so each line and its ending reach standard output
// in one write. The tests decode that output as UTF-8, Swedish letters and all.
void Print(const QString& line)
{
    std::fputs(qUtf8Printable(line + u'\n'), stdout);
}

// A message on standard error, in the program's name.
void Say(const QString& what)
{
    // Every message carries the "kromalo: " prefix; the tests compare some messages in full,
    // prefix and trailing newline included.
    std::fputs(qUtf8Printable(QStringLiteral("kromalo: %1\n").arg(what)), stderr);
}

// Says the reason and hands back kFailed, so a caller can end with "return Fail(...)". Read and
// Contents call it only to say the reason, then return their own empty result.
int Fail(const QString& why)
{
    Say(why);
    return kFailed;
}

// A linear search over kFormats that ignores case, so "HEX" and "Name" are accepted as well. An
// unknown name such as "cmyk" gives nullopt, which RunCommandLine reports together with the valid
// names.
std::optional<colour::ColourForm> FormNamed(const QString& name)
{
    for (const auto& [formName, form] : kFormats)
        if (name.compare(QLatin1StringView(formName), Qt::CaseInsensitive) == 0)
            return form;
    return std::nullopt;
}

// The colour in that form; where CSS has no name for it, the name is its #hex form, which a
// style sheet reads as well.
QString Written(colour::ColourForm form, colour::ColourValue colour)
{
    // FormText gives an empty string where the form cannot express the colour. For example,
    // --format name of #FF8000 prints "#FF8000", while #F0F8FF prints "aliceblue".
    const std::string text = colour::FormText(form, colour);
    return QString::fromStdString(text.empty() ? colour::FormText(colour::ColourForm::HashCode, colour) : text);
}

// A colour as the code field reads it; a remark of what it left out goes to stderr. Its
// opacity is kept for the contrast, which lays it over what lies below.
std::optional<colour::ReadColour> Read(const QString& text, Opacity opacity)
{
    // When the text cannot be parsed, the typed-code refusal is said on stderr and nullopt is
    // returned; the caller then returns kFailed without saying anything more.
    const auto read = colour::ReadColourText(text.toStdString());
    if (!read) {
        Fail(Refusal(CodeSource::Typed));
        return std::nullopt;
    }
    // A remark does not make the read fail. A display-p3 colour, for instance, is still converted
    // and printed, and only the remark about leaving sRGB goes to stderr, so stdout holds the
    // colour alone.
    if (const QString remark = Remark(*read, opacity); !remark.isEmpty())
        Say(remark);
    return read;
}

int Convert(const QString& text, std::optional<colour::ColourForm> form)
{
    // Convert drops the opacity; whatever Remark says about that goes to stderr.
    const auto read = Read(text, Opacity::Dropped);
    if (!read)
        return kFailed;
    const colour::ColourValue colour = read->colour;
    if (form) {
        Print(Written(*form, colour));
        return kDone;
    }
    // Unlike Written, this loop skips any form with no text instead of falling back to #hex.
    // Orange therefore prints seven lines, ending in "orange", while #ff8000 prints six, with no
    // name line.
    for (const colour::ColourForm each : colour::kColourForms)
        if (const std::string written = colour::FormText(each, colour); !written.empty())
            Print(QString::fromStdString(written));
    return kDone;
}

int Contrast(const QStringList& colours, bool json)
{
    // --contrast takes no value of its own; its two colours arrive as positional arguments, so
    // their count is checked here rather than by the parser.
    if (colours.size() != 2)
        return Fail(QStringLiteral("--contrast tar två färger: textens och bakgrundens."));
    const auto text = Read(colours[0], Opacity::Kept);
    // The background is read only when the text was read, so one bad colour gives one message. The
    // single "!background" check covers a failure in either colour.
    const auto background = text ? Read(colours[1], Opacity::Kept) : std::nullopt;
    if (!background)
        return kFailed;
    // AsShown lays translucent colours over what lies beneath before judging. For example,
    // rgba(0,0,0,.38) on white becomes 255 × 0.62 ≈ 158 = 9E9E9E, which is 2.67:1, and black at
    // 60% used as the background becomes 255 × 0.4 = 102 = 666666.
    const colour::ContrastReport report
        = colour::Judge(colour::AsShown(text->colour, text->alpha, background->colour, background->alpha));
    // Compact JSON puts the whole object on a single line, followed by the newline that Print
    // adds.
    if (json)
        Print(
            QString::fromUtf8(QJsonDocument(ContrastJson(report, *text, *background)).toJson(QJsonDocument::Compact)));
    else
        for (const QString& line : ContrastLines(report))
            Print(line);
    return kDone;
}

// A file's bytes, up to the largest read; none, said why, where it cannot be read or holds
// bytes that no text does.
std::optional<QByteArray> Contents(const QString& path, bool* cut)
{
    // Where no bytes were read, the reason is said, but *cut is still set before the empty
    // optional is returned.
    palette::FileContents contents = palette::ReadTextFile(path);
    if (!contents.bytes)
        Fail(contents.why);
    *cut = contents.cut;
    return std::move(contents.bytes);
}

int Audit(const QString& path, bool json)
{
    // The kind is taken from the path before the file is read, so a .txt file is refused even when
    // its contents are CSS.
    const auto kind = palette::SheetKindOfFile(path);
    if (!kind)
        return Fail(QStringLiteral("%1 är ingen stilmall: ange en .css-, .scss-, .less- eller .html-fil.").arg(path));
    bool cut = false;
    const auto contents = Contents(path, &cut);
    if (!contents)
        return kFailed;
    colour::SheetReading reading
        = colour::ReadStyleSheet(std::string_view(contents->constData(), std::size_t(contents->size())), *kind);
    // A reading that the reader already marked partial keeps its own reason; the cut note is used
    // only when nothing else was noted.
    if (cut && !reading.partial) {
        reading.partial = true;
        reading.whyPartial = palette::CutNote(path).toStdString();
    }
    const palette::Audit audit = palette::AuditOf(reading);
    // The JSON arrives in pieces written as raw bytes, so no newline is added between them, unlike
    // Print.
    if (json)
        palette::WriteAuditJson(audit, [](const QByteArray& piece) {
            std::fwrite(piece.constData(), 1, std::size_t(piece.size()), stdout);
        });
    else
        palette::WriteAuditLines(audit, path, Print);
    // The exit status depends only on failing pairs. Unreadable colours or a partial reading still
    // end in kDone when no pair fails.
    return audit.failing == 0 ? kDone : kPairFails;
}

int WritePalette(const QString& path, palette::PaletteFormat format)
{
    bool cut = false;
    const auto contents = Contents(path, &cut);
    if (!contents)
        return kFailed;
    const palette::ReadPalette read = palette::ReadPaletteFile(*contents, path);
    if (!read.palette)
        return Fail(QStringLiteral("%1: %2").arg(path, read.why));
    // The notes are copied so that the cut note can be added. palette::WritePalette may append its
    // own notes, such as lost opacity for gpl, and all of them go to stderr after the palette, so
    // stdout holds the palette alone.
    QStringList notes = read.notes;
    if (cut)
        notes << palette::CutNote(path);
    std::fputs(qUtf8Printable(palette::WritePalette(*read.palette, format, &notes)), stdout);
    for (const QString& note : notes)
        Say(note);
    return kDone;
}

// The eyedropper, from the window module: the colour taken goes to standard output.
int Pick(char* program, colour::ColourForm form)
{
    // When the entry cannot be had from the window module, the pick ends with kFailed.
    auto* pick = window_module::Get<window_module::Pick>(window_module::kPick);
    if (!pick)
        return kFailed;
    // The colour is printed only on kDone; any other status, a cancelled pick included, is passed
    // on with nothing on stdout.
    colour::ColourValue taken = 0;
    const int status = pick(program, &taken);
    if (status == kDone)
        Print(Written(form, taken));
    return status;
}

QString Version()
{
    // All four parts of the product version are joined with dots; the version test rows compare
    // the result to KROMALO_VERSION.
    const auto& version = frame::kVersionBlock.productVersion;
    return QStringLiteral("Kromalo %1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
}

}  // namespace

int RunCommandLine(int argc, char** argv)
{
    QStringList arguments;
    // argv[0] is included because QCommandLineParser::parse takes the program name as its first
    // element.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // A single-dash word is read as one long option, so the toolkit's own "-reverse" is reported
    // as the unknown "--reverse" rather than taken as a string of single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption pick(QStringLiteral("pick"));
    const QCommandLineOption convert(QStringLiteral("convert"), QString(), QStringLiteral("FÄRG"));
    const QCommandLineOption contrast(QStringLiteral("contrast"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORM"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption audit(QStringLiteral("audit"), QString(), QStringLiteral("FIL"));
    const QCommandLineOption paletteFile(QStringLiteral("palette"), QString(), QStringLiteral("FIL"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({pick, convert, contrast, audit, paletteFile, format, json, help, version});
    // parse fails either for an unknown option or for an option with a missing value; an empty
    // list of unknown names means the latter. One-letter names get the "-" prefix in the message,
    // all others "--".
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return Fail(
            unknown.isEmpty()
                ? QStringLiteral("en flagga saknar sitt värde. Se kromalo --help.")
                : QStringLiteral("okänd flagga: %1%2. Se kromalo --help.")
                      .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), unknown.first()));
    }
    // The booleans are summed to count commands. --format and --json only modify a command, so
    // they are not counted; two commands, or none, give the same error.
    const int commands = parser.isSet(pick) + parser.isSet(convert) + parser.isSet(contrast) + parser.isSet(audit)
        + parser.isSet(paletteFile) + parser.isSet(help) + parser.isSet(version);
    if (commands != 1)
        return Fail(
            QStringLiteral("ange en av --pick, --convert, --contrast, --audit, --palette, --help och --version."));
    // Help and version return before the positional-argument and modifier checks, so stray
    // arguments beside them are ignored.
    if (parser.isSet(help)) {
        std::fputs(kHelp, stdout);
        return kDone;
    }
    if (parser.isSet(version)) {
        Print(Version());
        return kDone;
    }
    // Only --contrast takes positional arguments, so "--convert fff fff" is refused here.
    if (!parser.isSet(contrast) && !parser.positionalArguments().isEmpty())
        return Fail(QStringLiteral("okänt argument: %1. Se kromalo --help.").arg(parser.positionalArguments().first()));
    // Each modifier is allowed only with its own commands; --format has already been rejected for
    // --audit, so the audit branch below never reads it.
    if ((parser.isSet(json) && !parser.isSet(contrast) && !parser.isSet(audit))
        || (parser.isSet(format) && (parser.isSet(contrast) || parser.isSet(audit))))
        return Fail(
            QStringLiteral("--json hör till --contrast och --audit, --format till --pick, --convert och --palette."));
    if (parser.isSet(audit))
        return Audit(parser.value(audit), parser.isSet(json));
    if (parser.isSet(paletteFile)) {
        // Palette formats are a separate set from colour forms. value() is empty when --format is
        // absent, and "text" is then used.
        const auto written
            = palette::FormatNamed(parser.value(format).isEmpty() ? QStringLiteral("text") : parser.value(format));
        if (!written)
            return Fail(QStringLiteral("okänd form för en palett: %1 (gpl, css, scss, json eller text).")
                            .arg(parser.value(format)));
        return WritePalette(parser.value(paletteFile), *written);
    }
    std::optional<colour::ColourForm> form;
    // form is assigned inside the condition and stays nullopt when --format is absent, which makes
    // Convert print every form.
    if (parser.isSet(format) && !(form = FormNamed(parser.value(format))))
        return Fail(
            QStringLiteral("okänd form: %1 (hex, #hex, rgb, hsl, hwb, oklch eller name).").arg(parser.value(format)));
    if (parser.isSet(contrast))
        return Contrast(parser.positionalArguments(), parser.isSet(json));
    if (parser.isSet(convert))
        return Convert(parser.value(convert), form);
    // Pick is the only command left; without --format it prints #hex.
    return Pick(argv[0], form.value_or(colour::ColourForm::HashCode));
}
