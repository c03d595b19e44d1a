// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"
#include "patch.h"

#include <QImage>
#include <QWidget>

namespace eyedropper {

/// A small window beside the pointer that shows the device pixels around it enlarged, the
/// centre one outlined, so that a line one pixel wide can be hit; the averaged square
/// outlined too, the code of the colour that a click takes, and the keys that picking
/// takes. It stays whole on the monitor under the pointer.
class Magnifier final : public QWidget
{
public:
    Magnifier();

    /// Shows the pixels around the device pixel, beside the pointer there, with the square
    /// of that side that gives the colour.
    void ShowAround(const QImage& pixels, int side, colour::ColourValue colour, QPoint device);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceBeside(QPoint device);

    QImage pixels_;
    int side_ = 1;
    colour::ColourValue colour_ = 0;
};

}  // namespace eyedropper
