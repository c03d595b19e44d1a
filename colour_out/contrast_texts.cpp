// SPDX-License-Identifier: MIT
#include "contrast_texts.h"

#include "colour/colour_forms.h"

#include <QLocale>

namespace {

const QLocale& Swedish()
{
    static const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    return swedish;
}

QString Code(colour::ColourValue colour)
{
    return QString::fromStdString(colour::FormText(colour::ColourForm::Code, colour));
}

}  // namespace

QString RatioText(double ratio)
{
    return Swedish().toString(colour::CutToHundredths(ratio), 'f', 2);
}

QStringList LaidLines(const colour::ShownPair& shown)
{
    QStringList lines;
    if (shown.backgroundLaid)
        lines << QStringLiteral("Bakgrunden lagd över vitt: %1").arg(Code(shown.background));
    if (shown.textLaid)
        lines << QStringLiteral("Texten lagd över bakgrunden: %1").arg(Code(shown.text));
    return lines;
}

QString NoneReaches(double threshold)
{
    return QStringLiteral("Ingen textfärg når %1:1 på denna bakgrund").arg(Swedish().toString(threshold));
}
