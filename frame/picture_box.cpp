// SPDX-License-Identifier: MIT
#include "picture_box.h"

#include <QPainter>

namespace frame {

// StrongFocus lets the box take focus by Tab and by click; the background is filled in the
// palette's Button colour.
PictureBox::PictureBox(const QString& picture, QWidget* parent)
    : QFrame(parent)
    , picture_(picture)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    // The base class draws the sunken frame first. The picture goes inside it, clipped so that a
    // larger image cannot cover the frame.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawPixmap(contentsRect().topLeft(), picture_);
}

}  // namespace frame
