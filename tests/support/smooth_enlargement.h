// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <algorithm>

/// A picture enlarged twice as the wlroots desktop portal enlarges an output of a smaller
/// scale in its picture of the screen: each enlarged pixel a quarter pixel from its source
/// pixel's centre, floor((9 own + 3 + 3 + 1 neighbours) / 16), the edge repeated beyond it.
inline QImage EnlargedSmoothly(const QImage& source)
{
    QImage enlarged(source.size() * 2, QImage::Format_RGB32);
    const auto at = [&](int x, int y) {
        return source.pixel(std::clamp(x, 0, source.width() - 1), std::clamp(y, 0, source.height() - 1));
    };
    for (int y = 0; y < enlarged.height(); ++y)
        for (int x = 0; x < enlarged.width(); ++x) {
            const int nx = x / 2 + (x % 2 ? 1 : -1);
            const int ny = y / 2 + (y % 2 ? 1 : -1);
            const QRgb own = at(x / 2, y / 2), across = at(nx, y / 2), along = at(x / 2, ny), corner = at(nx, ny);
            const auto mix = [&](int (*channel)(QRgb)) {
                return (9 * channel(own) + 3 * channel(across) + 3 * channel(along) + channel(corner)) / 16;
            };
            enlarged.setPixel(x, y, qRgb(mix(qRed), mix(qGreen), mix(qBlue)));
        }
    return enlarged;
}
