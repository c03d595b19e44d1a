// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"
#include "patch.h"

#include <QWidget>

namespace eyedropper {

/// A small window beside the pointer that shows the device pixels around it enlarged, the
/// centre one outlined, so that a line one pixel wide can be hit; the averaged square
/// outlined too, the code of the colour that a click takes (and how far it may be off,
/// where the screen is known only from a picture that lost some of it), and the keys that
/// picking takes. It stays whole on the monitor under the pointer; put on a still picture of an
/// output, it is a part of that picture and stays whole on it.
class Magnifier final : public QWidget
{
public:
    /// Whether F freezes the screen (on X11), and whether it is frozen.
    enum class Freezing {
        None,
        Live,
        Frozen,
    };

    Magnifier();

    /// Shows the pixels around the device pixel, beside the pointer there, with the square
    /// of that side that gives the colour. The device pixel is the screen's, or on a still
    /// picture that the magnifier is a part of, the picture's.
    void ShowAround(const Patch& patch, int side, colour::ColourValue colour, QPoint device);

    void SetFreezing(Freezing freezing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceBeside(QPoint device);

    QImage pixels_;
    Freezing freezing_ = Freezing::None;
    int side_ = 1;
    colour::ColourValue colour_ = 0;
    int doubt_ = 0;
};

}  // namespace eyedropper
