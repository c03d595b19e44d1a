// SPDX-License-Identifier: MIT
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace frame {

namespace {

int Pixels(int twips, qreal dotsPerInch)
{
    return static_cast<int>(std::lround(twips * dotsPerInch / 1440.0));
}

}  // namespace

QRect ToPixels(const TwipsRect& twips)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const qreal dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Edges are converted, not sizes, so that controls that meet in twips meet in pixels.
    const int left = Pixels(twips.left, dpiX);
    const int top = Pixels(twips.top, dpiY);
    const int right = Pixels(twips.left + twips.width, dpiX);
    const int bottom = Pixels(twips.top + twips.height, dpiY);
    return {left, top, right - left, bottom - top};
}

}  // namespace frame
