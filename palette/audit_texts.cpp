// SPDX-License-Identifier: MIT
#include "audit_texts.h"

#include "colour/contrast.h"
#include "colour_out/contrast_texts.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>

namespace palette {

namespace {

colour::ContrastReport Judged(const colour::SheetPair& pair)
{
    return colour::Judge(
        colour::AsShown(pair.text.colour, pair.text.alpha, pair.background.colour, pair.background.alpha));
}

// The pairs' order in a report: those that fail AA for normal text first, each part in the
// sheet's order.
std::vector<std::pair<const colour::SheetPair*, colour::ContrastReport>> FailingFirst(
    const colour::SheetReading& reading)
{
    std::vector<std::pair<const colour::SheetPair*, colour::ContrastReport>> judged;
    for (const colour::SheetPair& pair : reading.pairs)
        judged.emplace_back(&pair, Judged(pair));
    std::stable_partition(judged.begin(), judged.end(), [](const auto& each) { return !each.second.wcag.normalAA; });
    return judged;
}

// As a report gives a colour: "#rrggbb", or "#rrggbbaa" with the opacity to the nearest of 255.
QString Code(const colour::ReadColour& colour)
{
    return u'#' + TranslucentCode(colour).toLower();
}

QString Times(int count)
{
    return count == 1 ? QStringLiteral("1 gång") : QStringLiteral("%1 gånger").arg(count);
}

QString LinesText(const std::vector<int>& lines)
{
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    return (lines.size() == 1 ? QStringLiteral("rad ") : QStringLiteral("rader ")) + numbers.join(QStringLiteral(", "));
}

int GroupCount(const colour::SheetReading& reading)
{
    int groups = 0;
    for (const colour::SheetColour& colour : reading.colours)
        groups = std::max(groups, colour.group + 1);
    return groups;
}

}  // namespace

QString LowestAlphaText(const colour::SheetPair& pair, double ratio)
{
    if (!pair.text.Translucent())
        return {};
    const std::optional<double> alpha
        = colour::LowestPassingAlpha(pair.text.colour, pair.background.colour, pair.background.alpha, ratio);
    return alpha ? QStringLiteral("samma färg med opacitet %1").arg(QLocale(QLocale::Swedish).toString(*alpha, 'f', 2))
                 : QString();
}

bool EveryPairPasses(const colour::SheetReading& reading)
{
    return std::all_of(reading.pairs.begin(), reading.pairs.end(),
                       [](const colour::SheetPair& pair) { return Judged(pair).wcag.normalAA; });
}

QStringList AuditLines(const colour::SheetReading& reading, const QString& file)
{
    const auto judged = FailingFirst(reading);
    const auto failing = std::count_if(judged.begin(), judged.end(), [](const auto& each) { return !each.second.wcag.normalAA; });
    QStringList lines{QStringLiteral("%1: %2 färger i %3 grupper, %4 par av text och bakgrund, %5 underkända för "
                                     "normal text (AA).")
                          .arg(file)
                          .arg(reading.colours.size())
                          .arg(GroupCount(reading))
                          .arg(reading.pairs.size())
                          .arg(failing)};
    if (reading.partial)
        lines << QStringLiteral("Lästes bara delvis: %1.").arg(QString::fromStdString(reading.whyPartial));
    if (!reading.colours.empty())
        lines << QString() << QStringLiteral("Färger:");
    for (const colour::SheetColour& colour : reading.colours) {
        QStringList near;
        for (const colour::SheetColour& other : reading.colours)
            if (&other != &colour && other.group == colour.group)
                near << Code(other.colour);
        QString line = QStringLiteral("  %1  %2, %3").arg(Code(colour.colour), Times(colour.count),
                                                         LinesText(colour.lines));
        if (!colour.name.empty())
            line += QStringLiteral(", %1").arg(QString::fromStdString(colour.name));
        if (!near.isEmpty())
            line += QStringLiteral(", nära %1").arg(near.join(QStringLiteral(", ")));
        lines << line;
    }
    if (!judged.empty())
        lines << QString() << QStringLiteral("Par av text och bakgrund, de underkända först:");
    for (const auto& [pair, report] : judged) {
        lines << QStringLiteral("%1 %2 (rad %3): %4 på %5")
                     .arg(report.wcag.normalAA ? QStringLiteral("✓") : QStringLiteral("✗"))
                     .arg(QString::fromStdString(pair->selector).simplified())
                     .arg(pair->line)
                     .arg(TranslucentCode(pair->text), TranslucentCode(pair->background));
        for (const QString& line : ContrastLines(report))
            lines << QStringLiteral("    ") + line;
        for (const colour::Suggestions& row : report.suggestions)
            if (const QString alpha = LowestAlphaText(*pair, row.threshold); !alpha.isEmpty())
                lines << QStringLiteral("      för %1:1: %2").arg(QLocale(QLocale::Swedish).toString(row.threshold), alpha);
    }
    return lines;
}

QJsonObject AuditJson(const colour::SheetReading& reading)
{
    QJsonArray colours;
    for (const colour::SheetColour& colour : reading.colours) {
        QJsonArray lines;
        for (const int line : colour.lines)
            lines << line;
        QJsonObject entry{{QStringLiteral("colour"), Code(colour.colour)},
                          {QStringLiteral("count"), colour.count},
                          {QStringLiteral("lines"), lines},
                          {QStringLiteral("group"), colour.group}};
        if (!colour.name.empty())
            entry.insert(QStringLiteral("name"), QString::fromStdString(colour.name));
        colours << entry;
    }
    QJsonArray pairs;
    for (const auto& [pair, report] : FailingFirst(reading)) {
        QJsonObject entry = ContrastJson(report, pair->text, pair->background);
        entry.insert(QStringLiteral("selector"), QString::fromStdString(pair->selector).simplified());
        entry.insert(QStringLiteral("line"), pair->line);
        if (pair->text.Translucent()) {
            QJsonObject alphas;
            for (const colour::Suggestions& row : report.suggestions) {
                const std::optional<double> alpha = colour::LowestPassingAlpha(
                    pair->text.colour, pair->background.colour, pair->background.alpha, row.threshold);
                alphas.insert(QString::number(row.threshold), alpha ? QJsonValue(*alpha) : QJsonValue());
            }
            entry.insert(QStringLiteral("alpha"), alphas);
        }
        pairs << entry;
    }
    QJsonObject audit{{QStringLiteral("colours"), colours},
                      {QStringLiteral("pairs"), pairs},
                      {QStringLiteral("partial"), reading.partial}};
    if (reading.partial)
        audit.insert(QStringLiteral("why"), QString::fromStdString(reading.whyPartial));
    return audit;
}

}  // namespace palette
