// SPDX-License-Identifier: MIT
#include "within_area.h"

#include <algorithm>

namespace desktop {

QRect WholeWithin(QRect rect, const QRect& area)
{
    rect.moveRight(std::min(rect.right(), area.right()));
    rect.moveBottom(std::min(rect.bottom(), area.bottom()));
    rect.moveLeft(std::max(rect.left(), area.left()));
    rect.moveTop(std::max(rect.top(), area.top()));
    return rect;
}

}  // namespace desktop
