// SPDX-License-Identifier: MIT
#pragma once

#include "palette_window.h"

#include <QWidget>

#include <memory>

namespace palette {

/// "Färger i <file> – Kromalo": what a style sheet uses, near colours grouped under the most
/// used of them ("one grey, three spellings"), each with how often and on which lines, to add
/// to the palette all at once or as selected, named after their variables; and its rules'
/// text and background pairs, the failing first, each opening the contrast window.
struct SheetRead;

/// The sheet is read away from the windows, which go on answering meanwhile.
class SheetWindow final : public QWidget
{
public:
    SheetWindow(const QString& path, JudgePair judge, std::function<void(const Palette&)> add, QWidget* parent);

private:
    void Show(const std::shared_ptr<SheetRead>& read, const QString& file, const JudgePair& judge,
              const std::function<void(const Palette&)>& add);
};

}  // namespace palette
