// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

namespace eyedropper {

/// A small window beside the pointer that shows the device pixels around it enlarged, the
/// centre one outlined, so that a line one pixel wide can be hit.
class Magnifier final : public QWidget
{
public:
    /// Pixels either side of the centre: 11 x 11 are shown.
    static constexpr int kReach = 5;

    Magnifier();

    /// Shows the pixels around the device pixel, beside the pointer there.
    void ShowAround(const QImage& screen, QPoint device);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage pixels_;
};

}  // namespace eyedropper
