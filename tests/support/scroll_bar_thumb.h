// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

/// Where the bar's style draws its thumb now, in the bar's coordinates.
inline QRect ThumbRect(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}
