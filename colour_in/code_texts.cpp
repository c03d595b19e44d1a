// SPDX-License-Identifier: MIT
#include "code_texts.h"

#include <QStringList>

QString Refusal(CodeSource source)
{
    const QString forms = QStringLiteral("som FF8000, #ff8000, rgb(255 128 0), hsl(30 100% 50%) eller orange.");
    // Both sources list the same forms and differ only in the opening. A pasted refusal therefore
    // always starts "Urklippet har ingen färgkod", which the tests check for.
    return source == CodeSource::Typed ? QStringLiteral("Skriv en färgkod, ") + forms
                                       : QStringLiteral("Urklippet har ingen färgkod, ") + forms;
}

QString Remark(const colour::ReadColour& read, Opacity opacity)
{
    QStringList remarks;
    if (read.outsideSrgb)
        remarks << QStringLiteral("Färgen låg utanför sRGB och har förts in i den, som en webbläsare visar den.");
    // A translucent colour earns a remark only when its opacity is dropped. With Opacity::Kept it
    // passes without one.
    if (read.Translucent() && opacity == Opacity::Dropped)
        remarks << QStringLiteral("Genomskinligheten är inte med: en färgkod har ingen.");
    // Remarks are joined by one space. With none, the result is an empty string, which Read takes
    // as nothing to show.
    return remarks.join(u' ');
}
