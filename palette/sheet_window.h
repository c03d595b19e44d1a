// SPDX-License-Identifier: MIT
#pragma once

#include "palette_window.h"

#include <QWidget>

namespace palette {

/// "Färger i <file> – Kromalo": what a style sheet uses, near colours grouped under the most
/// used of them ("one grey, three spellings"), each with how often and on which lines, to add
/// to the palette all at once or as selected, named after their variables; and its rules'
/// text and background pairs, the failing first, each opening the contrast window.
class SheetWindow final : public QWidget
{
public:
    SheetWindow(const QString& path, JudgePair judge, std::function<void(const Palette&)> add, QWidget* parent);
};

}  // namespace palette
