// SPDX-License-Identifier: MIT
#include "contrast_texts.h"

#include "colour/colour_forms.h"

#include <QJsonValue>
#include <QLocale>

namespace {

// The locale is a function-local static, built once on first use. Its Swedish settings give the
// decimal comma in every figure here.
const QLocale& Swedish()
{
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish;
}

// The colour's code without a hash, as the text lines show it ("FF8000").
QString Code(colour::ColourValue colour)
{
    return QString::fromStdString(colour::FormText(colour::ColourForm::Code, colour));
}

// The code with a leading hash ("#FF8000"), as the JSON gives it.
QString HashCode(colour::ColourValue colour)
{
    return QString::fromStdString(colour::FormText(colour::ColourForm::HashCode, colour));
}

QString Word(bool passes)
{
    return passes ? QStringLiteral("godkänd") : QStringLiteral("underkänd");
}

// Not by colour alone: a mark and a word.
QString Marked(bool passes)
{
    // A mark as well as a word, so the verdict does not rest on colour: "✓ godkänd" or "✗
    // underkänd".
    return (passes ? QStringLiteral("✓ ") : QStringLiteral("✗ ")) + Word(passes);
}

QString RatioLine(const colour::WcagVerdict& wcag)
{
    // For example, a ratio of 4.4989 gives "Kontrast 4,49:1 (WCAG 2)".
    return QStringLiteral("Kontrast %1:1 (WCAG 2)").arg(RatioText(wcag.ratio));
}

QString LcText(double lc)
{
    // Lc is rounded, not cut, to one decimal with a comma: 61.24 gives "61,2".
    return Swedish().toString(lc, 'f', 1);
}

// A use of text, the level it asks for, and whether the pair reaches it.
struct Use
{
    QString name;
    // The level the use asks for, already as text: "4,5:1" for WCAG, a bare "75" for APCA.
    QString from;
    bool passes;
};

QList<Use> WcagUses(const colour::WcagVerdict& wcag)
{
    // Two significant digits with no trailing zeros: 4.5 gives "4,5:1", and 7 gives "7:1".
    const auto from = [](double threshold) { return Swedish().toString(threshold, 'g', 2) + QStringLiteral(":1"); };
    // Five uses in a fixed order. Large-text AAA shares 4.5:1 with normal-text AA.
    return {{QStringLiteral("normal text, AA"), from(4.5), wcag.normalAA},
            {QStringLiteral("normal text, AAA"), from(7), wcag.normalAAA},
            {QStringLiteral("stor text, AA"), from(3), wcag.largeAA},
            {QStringLiteral("stor text, AAA"), from(4.5), wcag.largeAAA},
            {QStringLiteral("grafik och kontroller"), from(3), wcag.graphics}};
}

QList<Use> ApcaUses(const colour::ApcaVerdict& apca)
{
    // The APCA levels are fixed text, not formatted from numbers, and have no ":1".
    return {{QStringLiteral("brödtext"), QStringLiteral("75"), apca.body},
            {QStringLiteral("stor och fet text"), QStringLiteral("60"), apca.large},
            {QStringLiteral("rubriker"), QStringLiteral("45"), apca.headline},
            {QStringLiteral("annat än text"), QStringLiteral("30"), apca.nonText}};
}

QStringList UseLines(const QList<Use>& uses)
{
    QStringList lines;
    for (const Use& use : uses)
        lines << QStringLiteral("  %1 – %2 (från %3)").arg(Marked(use.passes), use.name, use.from);
    return lines;
}

// "ljusare EEEEEE (4,61:1)", or none where no colour that way passes.
QString SuggestedLine(const std::optional<colour::ColourValue>& suggested, const QString& way,
                      colour::ColourValue background)
{
    // The ratio is worked out again, from the suggested colour against the given background. No
    // suggestion gives an empty string, which ContrastLines then removes.
    return suggested ? QStringLiteral("%1 %2 (%3:1)")
                           .arg(way, Code(*suggested), RatioText(colour::ContrastRatio(*suggested, background)))
                     : QString();
}

}  // namespace

QString RatioText(double ratio)
{
    // The ratio is cut to hundredths first, so the two fixed decimals cannot round it up: 4.4989
    // gives "4,49", as the tests check.
    return Swedish().toString(colour::CutToHundredths(ratio), 'f', 2);
}

QStringList LaidLines(const colour::ShownPair& shown)
{
    QStringList lines;
    // The background comes first because the text is laid over the background once that has itself
    // been laid over white.
    if (shown.backgroundLaid)
        lines << QStringLiteral("Bakgrunden lagd över vitt: %1").arg(Code(shown.background));
    if (shown.textLaid)
        lines << QStringLiteral("Texten lagd över bakgrunden: %1").arg(Code(shown.text));
    return lines;
}

QString TranslucentCode(const colour::ReadColour& colour)
{
    const QString code = Code(colour.colour);
    // Opacity from 0 to 1 is scaled to 255, rounded, and written as two upper-case hex digits
    // padded with a zero. Alpha 0.38 gives 96.9, which rounds to 97, or "61", so "000000" becomes
    // "00000061".
    return colour.Translucent()
        ? code + QStringLiteral("%1").arg(qRound(colour.alpha * 255), 2, 16, QLatin1Char('0')).toUpper()
        : code;
}

QString NoneReaches(double threshold)
{
    // The locale's default formatting drops trailing zeros: 4.5 gives "4,5", and 7 gives "7".
    return QStringLiteral("Ingen textfärg når %1:1 på denna bakgrund").arg(Swedish().toString(threshold));
}

QStringList WcagLines(const colour::ContrastReport& report)
{
    // The ratio line comes first, then one line for each of the five WCAG uses.
    return QStringList{RatioLine(report.wcag)} + UseLines(WcagUses(report.wcag));
}

QStringList ApcaLines(const colour::ContrastReport& report)
{
    // The Lc line comes first, then one line for each of the four APCA uses.
    return QStringList{QStringLiteral("APCA Lc %1, utkast till WCAG 3").arg(LcText(report.lc))}
    + UseLines(ApcaUses(report.apca));
}

QString ThresholdText(double threshold)
{
    // Formatted like the thresholds in WcagUses, so 4.5 gives "För 4,5:1".
    return QStringLiteral("För %1:1").arg(Swedish().toString(threshold, 'g', 2));
}

QString SuggestionText(colour::Lighter way, colour::ColourValue suggested, const colour::ContrastReport& report)
{
    // The ratio is worked out from the suggested colour against the shown background, which is the
    // one the report's figures use.
    return QStringLiteral("%1 %2, %3:1")
        .arg(way == colour::Lighter::Yes ? QStringLiteral("Ljusare") : QStringLiteral("Mörkare"), Code(suggested),
             RatioText(colour::ContrastRatio(suggested, report.shown.background)));
}

QStringList ContrastLines(const colour::ContrastReport& report)
{
    const colour::WcagVerdict& wcag = report.wcag;
    const colour::ApcaVerdict& apca = report.apca;
    // Any laid lines come first, so the reader sees what was composited before the figures taken
    // from it.
    QStringList lines = LaidLines(report.shown);
    lines << RatioLine(wcag)
          << QStringLiteral("  normal text: AA %1, AAA %2").arg(Word(wcag.normalAA), Word(wcag.normalAAA))
          << QStringLiteral("  stor text: AA %1, AAA %2").arg(Word(wcag.largeAA), Word(wcag.largeAAA))
          << QStringLiteral("  grafik och kontroller: %1").arg(Word(wcag.graphics))
          << QStringLiteral("APCA Lc %1 (utkast till WCAG 3)").arg(LcText(report.lc))
          << QStringLiteral("  brödtext: %1, stor och fet text: %2, rubriker: %3, annat än text: %4")
                 .arg(Word(apca.body), Word(apca.large), Word(apca.headline), Word(apca.nonText));
    // The heading appears only when there are suggestion rows.
    if (!report.suggestions.empty())
        lines << QStringLiteral("Närmaste textfärger som klarar det");
    const colour::ColourValue background = report.shown.background;
    for (const colour::Suggestions& row : report.suggestions) {
        QStringList ways{SuggestedLine(row.lighter, QStringLiteral("ljusare"), background),
                         SuggestedLine(row.darker, QStringLiteral("mörkare"), background)};
        // A way with no suggestion is dropped. If neither way has one, the row says that no text
        // colour reaches the threshold.
        ways.removeAll(QString());
        // For example "  för 4,5:1: ljusare EEEEEE (4,61:1)", where only the lighter way has a
        // suggestion.
        lines << QStringLiteral("  för %1:1: %2")
                     .arg(Swedish().toString(row.threshold),
                          ways.isEmpty() ? NoneReaches(row.threshold) : ways.join(QStringLiteral(", ")));
    }
    return lines;
}

QJsonObject ContrastJson(const colour::ContrastReport& report, const colour::ReadColour& text,
                         const colour::ReadColour& background)
{
    const colour::WcagVerdict& wcag = report.wcag;
    const colour::ApcaVerdict& apca = report.apca;
    const auto code = [](const std::optional<colour::ColourValue>& colour) {
        // A way with no suggestion becomes JSON null, not an empty string.
        return colour ? QJsonValue(HashCode(*colour)) : QJsonValue(QJsonValue::Null);
    };
    QJsonObject suggestions;
    for (const colour::Suggestions& row : report.suggestions)
        suggestions.insert(
            QString::number(row.threshold),
            QJsonObject{{QStringLiteral("lighter"), code(row.lighter)}, {QStringLiteral("darker"), code(row.darker)}});
    // "text" and "background" are the colours as given, with their opacity digits. "shown" holds
    // the composited, opaque pair. "ratio" is the uncut double.
    return {
        {QStringLiteral("text"), u'#' + TranslucentCode(text)},
        {QStringLiteral("background"), u'#' + TranslucentCode(background)},
        {QStringLiteral("shown"),
         QJsonObject{{QStringLiteral("text"), code(report.shown.text)},
                     {QStringLiteral("background"), code(report.shown.background)}}},
        {QStringLiteral("ratio"), wcag.ratio},
        {QStringLiteral("normal"),
         QJsonObject{{QStringLiteral("aa"), wcag.normalAA}, {QStringLiteral("aaa"), wcag.normalAAA}}},
        {QStringLiteral("large"),
         QJsonObject{{QStringLiteral("aa"), wcag.largeAA}, {QStringLiteral("aaa"), wcag.largeAAA}}},
        {QStringLiteral("graphics"), wcag.graphics},
        {QStringLiteral("apca"),
         QJsonObject{{QStringLiteral("lc"), report.lc},
                     {QStringLiteral("body"), apca.body},
                     {QStringLiteral("large"), apca.large},
                     {QStringLiteral("headline"), apca.headline},
                     {QStringLiteral("nonText"), apca.nonText}}},
        {QStringLiteral("suggestions"), suggestions},
    };
}
