// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QPixmap>

namespace frame {

/// A sunken box that shows its picture one image pixel to a screen pixel from the top-left
/// of its inner area, clipped there, neither stretched nor centred.
class PictureBox final : public QFrame
{
public:
    PictureBox(const QString& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};

}  // namespace frame
