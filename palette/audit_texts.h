// SPDX-License-Identifier: MIT
#pragma once

#include "colour/style_sheet.h"

#include <QJsonObject>
#include <QStringList>

namespace palette {

/// Whether every text and background pair of the sheet reaches AA for normal text (4.5:1).
bool EveryPairPasses(const colour::SheetReading& reading);

/// For a pair whose text is translucent, the same colour at the lowest opacity that reaches
/// the ratio: "samma färg med opacitet 0,54"; empty for opaque text, or where none does.
QString LowestAlphaText(const colour::SheetPair& pair, double ratio);

/// An audit as a terminal shows it, in Swedish: a summary, each colour on a line with how
/// often and where it is used and the near colours it is grouped with, then the pairs, those
/// that fail AA for normal text first, each with its contrast as `kromalo --contrast` gives it.
QStringList AuditLines(const colour::SheetReading& reading, const QString& file);

/// An audit for a program: {"colours": [{"colour", "count", "lines", "group", "name"?}],
/// "pairs": [{"selector", "line", the fields of `kromalo --contrast --json`, and for translucent
/// text "alpha": {"4.5": the lowest opacity that reaches it, or null, …}}],
/// "partial": whether the sheet was read only in part, and "why" where it was}.
QJsonObject AuditJson(const colour::SheetReading& reading);

}  // namespace palette
