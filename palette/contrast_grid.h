// SPDX-License-Identifier: MIT
#pragma once

#include "palette_window.h"

#include <QWidget>

namespace palette {

/// "Kontrastrutnät – Kromalo": every colour of a palette as text (a row) on every colour as
/// background (a column), each cell a sample marked by the highest level it reaches (AAA, AA,
/// AA for large text, or none); a cell opens the contrast window on its pair.
class ContrastGrid final : public QWidget
{
public:
    ContrastGrid(const Palette& palette, JudgePair judge, QWidget* parent);
};

/// The mark of a pair's cell: "AAA", "AA", "AA stor" or "–".
QString GridMark(const colour::ReadColour& text, const colour::ReadColour& background);

}  // namespace palette
