// SPDX-License-Identifier: MIT
#include "audit_texts.h"

#include "colour_out/contrast_texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <map>

namespace palette {

namespace {

// As a report gives a colour: "#rrggbb", or "#rrggbbaa" with the opacity to the nearest of 255.
QString Code(const colour::ReadColour& colour)
{
    // The code from TranslucentCode is lowered and given a leading '#', so every colour in the
    // report reads in one form, such as "#1a2b3c".
    return u'#' + TranslucentCode(colour).toLower();
}

// Only a count of exactly one takes the singular: Times(1) gives "1 gång", while Times(3) and
// Times(0) give "3 gånger" and "0 gånger".
QString Times(int count)
{
    return count == 1 ? QStringLiteral("1 gång") : QStringLiteral("%1 gånger").arg(count);
}

// One line takes "rad" and any other count takes "rader": {4} gives "rad 4" and {4, 9} gives
// "rader 4, 9". An empty list gives "rader " with nothing after it.
QString LinesText(const std::vector<int>& lines)
{
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    return (lines.size() == 1 ? QStringLiteral("rad ") : QStringLiteral("rader ")) + numbers.join(QStringLiteral(", "));
}

// The Swedish locale writes a decimal comma, so 4.5 becomes "4,5".
QString Swedish(double number)
{
    return QLocale(QLocale::Swedish).toString(number);
}

// Each group's colours, by the group.
std::map<int, std::vector<const colour::SheetColour*>> Groups(const colour::SheetReading& reading)
{
    // Holds pointers into reading.colours, so the map is usable only while that reading lives
    // unchanged. The std::map orders groups by number, and each group's colours keep the sheet's
    // order.
    std::map<int, std::vector<const colour::SheetColour*>> groups;
    for (const colour::SheetColour& colour : reading.colours)
        groups[colour.group].push_back(&colour);
    return groups;
}

QByteArray Compact(const QJsonObject& object)
{
    // Writes one object on one line with no spaces, so each element streamed by WriteAuditJson is
    // a single fragment.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A string as JSON writes it, quoted and escaped: an array's one element, without its brackets.
QByteArray JsonString(const QString& text)
{
    // QJsonDocument serialises only an array or an object, so the string is wrapped in a
    // one-element array and the first and last bytes are cut: ["a\"b"] becomes "a\"b".
    return QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
}

QJsonObject ColourJson(const colour::SheetColour& colour)
{
    QJsonArray lines;
    for (const int line : colour.lines)
        lines << line;
    QJsonObject entry{{QStringLiteral("colour"), Code(colour.colour)},
                      {QStringLiteral("count"), colour.count},
                      {QStringLiteral("lines"), lines},
                      {QStringLiteral("group"), colour.group}};
    // An entry gets "name" only when the sheet gave the colour one. The other four keys are always
    // present.
    if (!colour.name.empty())
        entry.insert(QStringLiteral("name"), QString::fromStdString(colour.name));
    return entry;
}

QJsonObject PairJson(const Audit::JudgedPair& judged)
{
    const colour::SheetPair& pair = *judged.pair;
    // ContrastJson supplies the contrast fields. The selector is simplified, so runs of whitespace
    // and newlines inside it become single spaces.
    QJsonObject entry = ContrastJson(judged.report, pair.text, pair.background);
    entry.insert(QStringLiteral("selector"), QString::fromStdString(pair.selector).simplified());
    entry.insert(QStringLiteral("line"), pair.line);
    // Opacities are given only for translucent text. Each suggestion threshold is a key written by
    // QString::number, so 4.5 becomes "4.5". The value is null where no opacity of that colour
    // reaches the threshold.
    if (pair.text.Translucent()) {
        QJsonObject alphas;
        for (const colour::Suggestions& row : judged.report.suggestions) {
            const std::optional<double> alpha = colour::LowestPassingAlpha(pair.text.colour, pair.background.colour,
                                                                           pair.background.alpha, row.threshold);
            alphas.insert(QString::number(row.threshold), alpha ? QJsonValue(*alpha) : QJsonValue());
        }
        entry.insert(QStringLiteral("alpha"), alphas);
    }
    return entry;
}

}  // namespace

Audit AuditOf(const colour::SheetReading& reading)
{
    // The audit keeps a pointer to the reading, so the reading must outlive it, along with its
    // pairs and colours.
    Audit audit{&reading, {}, 0};
    audit.pairs.reserve(reading.pairs.size());
    // Each pair is judged once, on the colours as AsShown composes them from both alphas. The
    // later writers reuse this report and do not judge again.
    for (const colour::SheetPair& pair : reading.pairs)
        audit.pairs.push_back({&pair,
                               colour::Judge(colour::AsShown(pair.text.colour, pair.text.alpha, pair.background.colour,
                                                             pair.background.alpha))});
    // stable_partition moves pairs failing normal AA to the front while keeping the sheet's order
    // within each part. For example, pass, fail, pass, fail becomes fail₂, fail₄, pass₁, pass₃.
    // The returned iterator marks the first passing pair, so its distance from the start is the
    // failing count, 2 here.
    const auto passing
        = std::stable_partition(audit.pairs.begin(), audit.pairs.end(),
                                [](const Audit::JudgedPair& each) { return !each.report.wcag.normalAA; });
    audit.failing = std::size_t(passing - audit.pairs.begin());
    return audit;
}

QString LowestAlphaText(const colour::SheetPair& pair, double ratio)
{
    // Opaque text gets an empty string, and so does text for which no opacity reaches the ratio.
    // Otherwise the opacity is written with two decimals and a Swedish comma, such as 0.54
    // becoming "0,54".
    if (!pair.text.Translucent())
        return {};
    const std::optional<double> alpha
        = colour::LowestPassingAlpha(pair.text.colour, pair.background.colour, pair.background.alpha, ratio);
    return alpha ? QStringLiteral("samma färg med opacitet %1").arg(QLocale(QLocale::Swedish).toString(*alpha, 'f', 2))
                 : QString();
}

QString AuditSummary(const Audit& audit, const QString& file)
{
    const colour::SheetReading& reading = *audit.reading;
    // The group count is the number of distinct group numbers Groups finds. The failing count is
    // the one AuditOf computed, not a count made again.
    QString summary = QStringLiteral("%1: %2 färger i %3 grupper, %4 par av text och bakgrund, %5 underkända för "
                                     "normal text (AA).")
                          .arg(file)
                          .arg(reading.colours.size())
                          .arg(Groups(reading).size())
                          .arg(reading.pairs.size())
                          .arg(audit.failing);
    // The second line appears only for a partial reading.
    if (reading.partial)
        summary += QStringLiteral("\nLästes bara delvis: %1.").arg(QString::fromStdString(reading.whyPartial));
    return summary;
}

void WriteAuditLines(const Audit& audit, const QString& file, const std::function<void(const QString&)>& write)
{
    const colour::SheetReading& reading = *audit.reading;
    write(AuditSummary(audit, file));
    // The blank line and heading are written only when there is something under them; the pairs
    // section below follows the same rule.
    if (!reading.colours.empty()) {
        write({});
        write(QStringLiteral("Färger:"));
    }
    // Groups are built once here rather than once per colour. A colour's "nära" list is the other
    // members of its own group, compared by address, so the colour never lists itself.
    const auto groups = Groups(reading);
    for (const colour::SheetColour& colour : reading.colours) {
        QStringList near;
        // at() finds every group here, since Groups built its keys from these same colours.
        for (const colour::SheetColour* other : groups.at(colour.group))
            if (other != &colour)
                near << Code(other->colour);
        QString line
            = QStringLiteral("  %1  %2, %3").arg(Code(colour.colour), Times(colour.count), LinesText(colour.lines));
        if (!colour.name.empty())
            line += QStringLiteral(", %1").arg(QString::fromStdString(colour.name));
        if (!near.isEmpty())
            line += QStringLiteral(", nära %1").arg(near.join(QStringLiteral(", ")));
        write(line);
    }
    if (!audit.pairs.empty()) {
        write({});
        write(QStringLiteral("Par av text och bakgrund, de underkända först:"));
    }
    // Pairs come in the audit's order, failing ones first, each marked ✓ or ✗ by normal AA.
    for (const auto& [pair, report] : audit.pairs) {
        write(QStringLiteral("%1 %2 (rad %3): %4 på %5")
                  .arg(report.wcag.normalAA ? QStringLiteral("✓") : QStringLiteral("✗"))
                  .arg(QString::fromStdString(pair->selector).simplified())
                  .arg(pair->line)
                  .arg(TranslucentCode(pair->text), TranslucentCode(pair->background)));
        // Contrast lines are indented four spaces and opacity lines six, so the opacities sit
        // under the pair they belong to.
        for (const QString& line : ContrastLines(report))
            write(QStringLiteral("    ") + line);
        for (const colour::Suggestions& row : report.suggestions)
            if (const QString alpha = LowestAlphaText(*pair, row.threshold); !alpha.isEmpty())
                write(QStringLiteral("      för %1:1: %2").arg(Swedish(row.threshold), alpha));
    }
}

void WriteAuditJson(const Audit& audit, const std::function<void(const QByteArray&)>& write)
{
    const colour::SheetReading& reading = *audit.reading;
    // The object is written in pieces. Each array element after the first is preceded by a comma.
    write("{\"colours\":[");
    for (std::size_t index = 0; index < reading.colours.size(); ++index)
        write((index ? QByteArray(",") : QByteArray()) + Compact(ColourJson(reading.colours[index])));
    write("],\"pairs\":[");
    for (std::size_t index = 0; index < audit.pairs.size(); ++index)
        write((index ? QByteArray(",") : QByteArray()) + Compact(PairJson(audit.pairs[index])));
    write("],\"partial\":");
    write(reading.partial ? "true" : "false");
    // "why" is written only for a partial reading. JsonString escapes quotes and backslashes in
    // the reason so the output stays valid JSON.
    if (reading.partial)
        write(",\"why\":" + JsonString(QString::fromStdString(reading.whyPartial)));
    write("}\n");
}

}  // namespace palette
