// SPDX-License-Identifier: MIT
#include "within_area.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace desktop {

// Right and bottom are pulled in first, then left and top, so the top-left wins for a rect larger
// than the area. For rect 500,700 120x40 in 0,0 600x768, right 619 becomes 599 and left 480, while
// bottom 739 stays.
QRect WholeWithin(QRect rect, const QRect& area)
{
    rect.moveRight(std::min(rect.right(), area.right()));
    rect.moveBottom(std::min(rect.bottom(), area.bottom()));
    rect.moveLeft(std::max(rect.left(), area.left()));
    rect.moveTop(std::max(rect.top(), area.top()));
    return rect;
}

void ShowBeside(QWidget* window, const QWidget* by)
{
    const QRect frame = by->frameGeometry();
    // Its own frame is known only once it is shown: the window manager's frame round the
    // other stands in for it.
    const QMargins margins(by->geometry().left() - frame.left(), by->geometry().top() - frame.top(),
                           frame.right() - by->geometry().right(), frame.bottom() - by->geometry().bottom());
    const QSize size = window->size().grownBy(margins);
    const QRect area = by->screen()->availableGeometry();
    constexpr int kGap = 8;
    // QRect's right() and bottom() are inclusive, hence the +1: each place leaves exactly kGap
    // pixels between the two frames.
    const QRect places[] = {
        {frame.topRight() + QPoint(kGap + 1, 0), size},
        {frame.topLeft() - QPoint(kGap + size.width(), 0), size},
        {frame.bottomLeft() + QPoint(0, kGap + 1), size},
        {frame.topLeft() - QPoint(0, kGap + size.height()), size},
    };
    const auto whole = std::ranges::find_if(places, [&area](const QRect& place) { return area.contains(place); });
    // Where no place is whole, the place to the right is pushed onto the area, where it may cover
    // the other window.
    window->move(whole != std::end(places) ? whole->topLeft() : WholeWithin(places[0], area).topLeft());
    window->show();
}

}  // namespace desktop
