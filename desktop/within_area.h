// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

namespace desktop {

/// The rectangle moved the least distance that brings it whole onto the area; one larger
/// than the area keeps its top-left corner (a window's title bar and menus) on it.
QRect WholeWithin(QRect rect, const QRect& area);

/// Shows the window whole at its size beside another on that window's screen: to its right,
/// else its left, below or above it, else over it.
void ShowBeside(QWidget* window, const QWidget* by);

}  // namespace desktop
