// SPDX-License-Identifier: MIT
#include "palette_formats.h"

#include "colour/colour_forms.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace palette {

namespace {

// Lists the format names FormatNamed accepts, matched without regard to case.
constexpr std::pair<const char*, PaletteFormat> kFormats[] = {
    {"gpl", PaletteFormat::Gpl},   {"css", PaletteFormat::Css},   {"scss", PaletteFormat::Scss},
    {"json", PaletteFormat::Json}, {"text", PaletteFormat::Text},
};

// Where a name gives nothing to keep.
QString Numbered(int number)
{
    // The number is the colour's position counted from one, so Numbered(3) gives "farg-3".
    return QStringLiteral("farg-%1").arg(number);
}

// What may stand in a name of the form: a CSS or Sass identifier's letters, digits, - and _,
// a design token's anything but . { } and a leading $, a GIMP palette's one line.
QString ValidName(const QString& name, PaletteFormat format)
{
    // simplified() first trims and turns each run of whitespace into one space.
    QString valid = name.simplified();
    switch (format) {
    case PaletteFormat::Css:
    case PaletteFormat::Scss: {
        static const QRegularExpression notInIdentifier(QStringLiteral("[^\\w\\-\\x{80}-\\x{10FFFF}]+"));
        static const QRegularExpression dashes(QStringLiteral("-{2,}"));
        // Each run of characters that is not a word character, hyphen or non-ASCII becomes one
        // '-', and runs of dashes collapse. Edge dashes are then cut, so "Brand Blue!" becomes
        // "Brand-Blue".
        valid.replace(notInIdentifier, QStringLiteral("-")).replace(dashes, QStringLiteral("-"));
        while (valid.startsWith(u'-'))
            valid.remove(0, 1);
        while (valid.endsWith(u'-'))
            valid.chop(1);
        // Only Sass names that start with a digit get a leading "c", so "2nd" becomes "c2nd".
        if (format == PaletteFormat::Scss && !valid.isEmpty() && valid.front().isDigit())
            valid.prepend(QStringLiteral("c"));
        return valid;
    }
    case PaletteFormat::Json:
        // For "$a.b {x}", the characters are replaced to give "$a-b (x)", and the leading '$' is
        // then dropped to give "a-b (x)".
        valid.replace(u'.', u'-').replace(u'{', u'(').replace(u'}', u')');
        while (valid.startsWith(u'$'))
            valid.remove(0, 1);
        return valid;
    case PaletteFormat::Gpl:
    case PaletteFormat::Text:
        return valid;
    }
    return valid;
}

// Each colour's name made valid and unique, or numbered where none is left.
QStringList ValidNames(const Palette& palette, PaletteFormat format)
{
    QStringList names;
    QSet<QString> taken;
    for (std::size_t index = 0; index < palette.size(); ++index) {
        const QString base = ValidName(palette[index].name, format);
        // A name left empty after cleaning is numbered by position. Each clash takes the next free
        // suffix, checked against every name used so far. For "a", "a", "a-2", the results are
        // "a", "a-2", "a-2-2".
        QString name = base.isEmpty() ? Numbered(int(index) + 1) : base;
        for (int number = 2; taken.contains(name); ++number)
            name = QStringLiteral("%1-%2").arg(base.isEmpty() ? Numbered(int(index) + 1) : base).arg(number);
        taken.insert(name);
        names << name;
    }
    return names;
}

ReadPalette Refused(const QString& why)
{
    // A refusal carries no palette, only the reason.
    return {std::nullopt, why, {}};
}

ReadPalette ReadGpl(const QByteArray& contents)
{
    const QStringList lines = QString::fromUtf8(contents).split(u'\n');
    // The first line must read "GIMP Palette", ignoring surrounding whitespace.
    if (lines.isEmpty() || lines.front().trimmed() != u"GIMP Palette")
        return Refused(QStringLiteral("filen börjar inte som en GIMP-palett (GIMP Palette)."));
    Palette palette;
    QStringList notes;
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)(?:\\s+(.*))?$"));
    for (int number = 1; number < lines.size(); ++number) {
        const QString line = lines[number].trimmed();
        // Blank lines, comments and the Name: and Columns: headers are passed over without a note.
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u"Name:") || line.startsWith(u"Columns:"))
            continue;
        const QRegularExpressionMatch match = row.match(line);
        std::array<int, 3> channels{};
        bool valid = match.hasMatch();
        // The regular expression allows only digits, so no channel is negative. toInt fails on
        // overflow, and any channel above 255 marks the row invalid. The note's number + 1 is the
        // line's number in the file.
        for (int channel = 0; valid && channel < 3; ++channel) {
            channels[std::size_t(channel)] = match.captured(channel + 1).toInt(&valid);
            valid = valid && channels[std::size_t(channel)] <= 255;
        }
        if (!valid) {
            notes << QStringLiteral("rad %1 är ingen färg och hoppades över.").arg(number + 1);
            continue;
        }
        colour::ReadColour read;
        read.colour = colour::ColourOf(
            {colour::Channel(channels[0]), colour::Channel(channels[1]), colour::Channel(channels[2])});
        // Capture 4 is the name, which is empty when the row gives none.
        palette.push_back({read, match.captured(4).trimmed()});
    }
    return {palette, {}, notes};
}

// The tokens in the order the file gives them: each group's keys by where they stand in
// the text, for a JSON object keeps no order of its own.
void ReadTokens(const QJsonObject& group, const QString& path, const QString& inheritedType, const QString& text,
                qsizetype from, Palette& palette)
{
    // $type is inherited from the enclosing group unless this group sets its own.
    const QString type = group.value(QStringLiteral("$type")).toString(inheritedType);
    std::vector<std::pair<qsizetype, QString>> keys;
    for (auto key = group.begin(); key != group.end(); ++key)
        if (!key.key().startsWith(u'$'))
            keys.emplace_back(text.indexOf(u'"' + key.key() + u'"', from), key.key());
    std::sort(keys.begin(), keys.end());
    for (const auto& [at, key] : keys) {
        const QJsonObject member = group.value(key).toObject();
        // Nested names join with '-', so {"brand": {"blue": …}} yields "brand-blue".
        const QString name = path.isEmpty() ? key : path + u'-' + key;
        // A member without $value is a group and is read recursively, starting its key search
        // where it stands.
        if (!member.contains(QStringLiteral("$value"))) {
            ReadTokens(member, name, type, text, std::max(at, from), palette);
            continue;
        }
        const QString memberType = member.value(QStringLiteral("$type")).toString(type);
        const QJsonValue value = member.value(QStringLiteral("$value"));
        // A value as a string, or as an object that gives its hex and alpha.
        QString written
            = value.isObject() ? value.toObject().value(QStringLiteral("hex")).toString() : value.toString();
        // Only tokens typed "color", or untyped, are read.
        if (memberType != u"color" && !memberType.isEmpty())
            continue;
        auto read = colour::ReadColourText(written.toStdString());
        if (!read || (written.trimmed().startsWith(u'{')))
            continue;  // an alias of another token, or no colour
        if (value.isObject() && value.toObject().contains(QStringLiteral("alpha")))
            read->alpha = std::clamp(value.toObject().value(QStringLiteral("alpha")).toDouble(1), 0.0, 1.0);
        palette.push_back({*read, name});
    }
}

ReadPalette ReadJson(const QByteArray& contents)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &error);
    if (!document.isObject())
        return Refused(QStringLiteral("filen är ingen JSON med designtokens (%1).").arg(error.errorString()));
    Palette palette;
    // The raw text goes along so ReadTokens can locate keys and recover their order.
    ReadTokens(document.object(), {}, {}, QString::fromUtf8(contents), 0, palette);
    return {palette, {}, {}};
}

ReadPalette ReadSheet(const QByteArray& contents, colour::SheetKind kind)
{
    const colour::SheetReading reading
        = colour::ReadStyleSheet(std::string_view(contents.constData(), std::size_t(contents.size())), kind);
    Palette palette;
    for (const colour::SheetColour& used : reading.colours)
        palette.push_back({used.colour, QString::fromStdString(used.name)});
    QStringList notes;
    if (reading.partial)
        notes << QStringLiteral("stilmallen lästes bara delvis: %1.").arg(QString::fromStdString(reading.whyPartial));
    return {palette, {}, notes};
}

// A code a line, blank lines and comments passed over; a name may follow the code.
ReadPalette ReadList(const QByteArray& contents)
{
    Palette palette;
    QStringList notes;
    const QStringList lines = QString::fromUtf8(contents).split(u'\n');
    for (int number = 0; number < lines.size(); ++number) {
        const QString line = lines[number].trimmed();
        if (line.isEmpty() || line.startsWith(u"//"))
            continue;
        // The longest start that is a colour; what follows it, its name.
        std::optional<PaletteColour> found;
        // The whole line is tried first, then each shorter start that ends before a space, from
        // the right. For "rgb(0 0 0) svart", the full line fails, "rgb(0 0 0)" reads, and "svart"
        // becomes the name. The loop ends when no space is left.
        for (qsizetype end = line.size(); end > 0 && !found; end = line.lastIndexOf(u' ', end - 1)) {
            if (const auto read = colour::ReadColourText(line.left(end).toStdString()))
                found = PaletteColour{*read, line.mid(end).trimmed()};
        }
        if (found)
            palette.push_back(*found);
        else
            notes << QStringLiteral("rad %1 är ingen färg och hoppades över.").arg(number + 1);
    }
    return {palette, {}, notes};
}

std::string Hex(int value)
{
    constexpr char kDigits[] = "0123456789abcdef";
    // Gives two lowercase digits for a value from 0 to 255, so 171 becomes "ab".
    return {kDigits[value >> 4], kDigits[value & 15]};
}

}  // namespace

std::optional<PaletteFormat> FormatNamed(const QString& name)
{
    for (const auto& [formName, format] : kFormats)
        if (name.compare(QLatin1StringView(formName), Qt::CaseInsensitive) == 0)
            return format;
    return std::nullopt;
}

std::optional<colour::SheetKind> SheetKindOfFile(const QString& path)
{
    // The sheet kind is chosen by the file's suffix alone, ignoring case.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"css")
        return colour::SheetKind::Css;
    if (suffix == u"scss")
        return colour::SheetKind::Scss;
    if (suffix == u"less")
        return colour::SheetKind::Less;
    if (suffix == u"html" || suffix == u"htm")
        return colour::SheetKind::Html;
    return std::nullopt;
}

PaletteFormat FormatOfFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"gpl")
        return PaletteFormat::Gpl;
    if (suffix == u"json")
        return PaletteFormat::Json;
    // ".scss" is checked before the sheet kinds, so it keeps its own format. Every other sheet
    // suffix writes as CSS.
    if (suffix == u"scss")
        return PaletteFormat::Scss;
    if (SheetKindOfFile(path))
        return PaletteFormat::Css;
    return PaletteFormat::Text;
}

ReadPalette ReadPaletteFile(const QByteArray& contents, const QString& path)
{
    // Sheet suffixes are read as style sheets before any other format, so a ".css" file is never
    // read as a list.
    if (const auto kind = SheetKindOfFile(path))
        return ReadSheet(contents, *kind);
    switch (FormatOfFile(path)) {
    case PaletteFormat::Gpl:
        return ReadGpl(contents);
    case PaletteFormat::Json:
        return ReadJson(contents);
    case PaletteFormat::Css:
    case PaletteFormat::Scss:
    case PaletteFormat::Text:
        break;
    }
    return ReadList(contents);
}

FileContents ReadTextFile(const QString& path)
{
    QFile file(path);
    // A folder is refused before opening it.
    if (QFileInfo(path).isDir())
        return {std::nullopt, false, QStringLiteral("%1 kan inte läsas: en mapp").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, false, QStringLiteral("%1 kan inte läsas: %2").arg(path, file.errorString())};
    // At most kLargestFile bytes are read. cut reports whether more remained.
    QByteArray bytes = file.read(kLargestFile);
    const bool cut = !file.atEnd();
    // A NUL byte anywhere in what was read marks the file as not text.
    if (bytes.contains('\0'))
        return {std::nullopt, false, QStringLiteral("%1 är ingen textfil.").arg(path)};
    return {std::move(bytes), cut, {}};
}

QString CutNote(const QString& path)
{
    // The limit is given in MB of 1024 × 1024 bytes.
    return QStringLiteral("bara de första %1 MB av %2 lästes.").arg(kLargestFile / (1024 * 1024)).arg(path);
}

QString ColourText(const colour::ReadColour& colour)
{
    const auto [red, green, blue] = colour::Components(colour.colour);
    const double alpha255 = colour.alpha * 255;
    // Opaque colours become "#rrggbb". An alpha that is a whole number of 255ths becomes
    // "#rrggbbaa": 0.2 × 255 = 51 gives "33". Any other alpha uses rgb(): 0.5 × 255 = 127.5 gives
    // "rgb(r g b / 0.5)".
    if (!colour.Translucent())
        return QString::fromStdString('#' + Hex(red) + Hex(green) + Hex(blue));
    if (std::abs(alpha255 - std::round(alpha255)) < 1e-9)
        return QString::fromStdString('#' + Hex(red) + Hex(green) + Hex(blue) + Hex(int(std::lround(alpha255))));
    return QStringLiteral("rgb(%1 %2 %3 / %4)")
        .arg(red)
        .arg(green)
        .arg(blue)
        .arg(QString::number(colour.alpha, 'g', QLocale::FloatingPointShortest));
}

QString WritePalette(const Palette& palette, PaletteFormat format, QStringList* notes)
{
    // Every format takes its names from ValidNames, so they are cleaned and unique for that
    // format.
    const QStringList names = ValidNames(palette, format);
    QString written;
    const bool translucent = std::any_of(palette.begin(), palette.end(),
                                         [](const PaletteColour& each) { return each.colour.Translucent(); });
    switch (format) {
    case PaletteFormat::Gpl:
        written = QStringLiteral("GIMP Palette\nName: Kromalo\nColumns: 0\n#\n");
        for (std::size_t index = 0; index < palette.size(); ++index) {
            const auto [red, green, blue] = colour::Components(palette[index].colour.colour);
            written
                += QStringLiteral("%1 %2 %3\t%4\n").arg(red, 3).arg(green, 3).arg(blue, 3).arg(names[qsizetype(index)]);
        }
        if (translucent && notes)
            *notes << QStringLiteral("en GIMP-palett har ingen genomskinlighet: den utelämnades.");
        return written;
    case PaletteFormat::Css:
        // Colours become custom properties of :root, such as "--brand: #112233;".
        written = QStringLiteral(":root {\n");
        for (std::size_t index = 0; index < palette.size(); ++index)
            written += QStringLiteral("  --%1: %2;\n").arg(names[qsizetype(index)], ColourText(palette[index].colour));
        return written + QStringLiteral("}\n");
    case PaletteFormat::Scss:
        for (std::size_t index = 0; index < palette.size(); ++index)
            written += QStringLiteral("$%1: %2;\n").arg(names[qsizetype(index)], ColourText(palette[index].colour));
        return written;
    case PaletteFormat::Json: {
        // Written by hand, so that the tokens keep the palette's order.
        QStringList tokens;
        for (std::size_t index = 0; index < palette.size(); ++index) {
            // Serialising the one-key object {"name":0} escapes the name. mid(1, size − 3) then
            // keeps only the quoted key: "{\"a\":0}" gives "\"a\"".
            const QByteArray name
                = QJsonDocument(QJsonObject{{names[qsizetype(index)], 0}}).toJson(QJsonDocument::Compact);
            tokens << QStringLiteral("  %1 {\"$type\": \"color\", \"$value\": \"%2\"}")
                          .arg(QString::fromUtf8(name.mid(1, name.size() - 3)), ColourText(palette[index].colour));
        }
        return QStringLiteral("{\n%1\n}\n").arg(tokens.join(QStringLiteral(",\n")));
    }
    case PaletteFormat::Text:
        // Only codes are written. Any names are dropped, with a note when notes is given.
        for (const PaletteColour& each : palette)
            written += ColourText(each.colour) + u'\n';
        if (notes && std::any_of(palette.begin(), palette.end(), [](const PaletteColour& each) {
                return !each.name.isEmpty();
            }))
            *notes << QStringLiteral("en lista med koder har inga namn: de utelämnades.");
        return written;
    }
    return written;
}

}  // namespace palette
