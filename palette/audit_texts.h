// SPDX-License-Identifier: MIT
#pragma once

#include "colour/contrast.h"
#include "colour/style_sheet.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace palette {

/// A sheet's pairs judged once, those that fail AA for normal text (4.5:1) first, each part
/// in the sheet's order.
struct Audit
{
    struct JudgedPair
    {
        const colour::SheetPair* pair = nullptr;
        colour::ContrastReport report;
    };

    const colour::SheetReading* reading = nullptr;
    std::vector<JudgedPair> pairs;
    std::size_t failing = 0;
};
Audit AuditOf(const colour::SheetReading& reading);

/// For a pair whose text is translucent, the same colour at the lowest opacity that reaches
/// the ratio: "samma färg med opacitet 0,54"; empty for opaque text, or where none does.
QString LowestAlphaText(const colour::SheetPair& pair, double ratio);

/// The audit's first line, and a second where the sheet was read only in part: "site.css: 9
/// färger i 6 grupper, 4 par av text och bakgrund, 3 underkända för normal text (AA)."
QString AuditSummary(const Audit& audit, const QString& file);

/// An audit as a terminal shows it, in Swedish, a line at a time: the summary, each colour
/// with how often and where it is used and the near colours grouped with it, then the pairs,
/// each with its contrast as `kromalo --contrast` gives it.
void WriteAuditLines(const Audit& audit, const QString& file, const std::function<void(const QString&)>& write);

/// An audit for a program, one JSON object written a piece at a time, so that a large sheet's
/// is never held whole: {"colours": [{"colour", "count", "lines", "group", "name"?}], "pairs":
/// [{"selector", "line", the fields of `kromalo --contrast --json`, and for translucent text
/// "alpha": {"4.5": the lowest opacity that reaches it, or null, …}}], "partial": whether
/// the sheet was read only in part, "why": where it was}.
void WriteAuditJson(const Audit& audit, const std::function<void(const QByteArray&)>& write);

}  // namespace palette
