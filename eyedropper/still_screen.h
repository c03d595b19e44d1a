// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class QPainter;
class QScreen;

namespace eyedropper {

/// A still picture of an output shown over the whole of it, exactly over what the output
/// showed, in its device pixels, for a pick to run over; on it, where the pick points away
/// from the pointer (which no program can move in a Wayland session), a crosshair around
/// the pixel.
class StillScreen final : public QWidget
{
public:
    /// Over the part of the screen in logical pixels: full-screen on the output in a Wayland
    /// session, where no program places its windows; placed over the area on X11.
    StillScreen(QScreen* screen, const QRect& area, const QImage& picture);

    /// Marks the device pixel with a crosshair, or none.
    void Mark(std::optional<QPoint> device);

    /// A short text in the middle of the picture, or none for an empty one.
    void SetHint(const QString& hint);

    /// The device pixel of the picture at a point of this window.
    QPoint DevicePixelAt(QPointF point) const;

    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintHint(QPainter& painter) const;

    QImage picture_;
    std::optional<QPoint> marked_;
    QString hint_;
};

}  // namespace eyedropper
