// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace desktop {

/// The rectangle moved the least distance that brings it whole onto the area; one larger
/// than the area keeps its top-left corner (a window's title bar and menus) on it.
QRect WholeWithin(QRect rect, const QRect& area);

}  // namespace desktop
