// SPDX-License-Identifier: MIT
#include "magnifier.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace eyedropper {

namespace {

constexpr int kSide = 2 * Magnifier::kReach + 1;
constexpr int kZoom = 10;  // logical pixels a screen pixel, 8 at the least on any screen
constexpr int kOffset = 24;

}  // namespace

Magnifier::Magnifier()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Förstoring"));
    setWindowTitle(objectName());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kSide * kZoom + 2, kSide * kZoom + 2);
}

void Magnifier::ShowAround(const QImage& screen, QPoint device)
{
    // Outside the screen the pixels are black.
    pixels_ = QImage(kSide, kSide, QImage::Format_RGB32);
    pixels_.fill(Qt::black);
    QPainter(&pixels_).drawImage(QPoint(0, 0), screen, QRect(device - QPoint(kReach, kReach), pixels_.size()));

    const qreal ratio = devicePixelRatioF();
    QPoint at = QPoint(qRound(device.x() / ratio), qRound(device.y() / ratio)) + QPoint(kOffset, kOffset);
    if (const QScreen* shown = QGuiApplication::screenAt(at - QPoint(kOffset, kOffset))) {
        const QRect area = shown->geometry();
        if (at.x() + width() > area.right())
            at.rx() -= width() + 2 * kOffset;
        if (at.y() + height() > area.bottom())
            at.ry() -= height() + 2 * kOffset;
    }
    move(at);
    show();
    update();
}

void Magnifier::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(QRect(1, 1, kSide * kZoom, kSide * kZoom), pixels_);  // scaled without smoothing
    const QRect centre(1 + kReach * kZoom, 1 + kReach * kZoom, kZoom - 1, kZoom - 1);
    painter.setPen(Qt::black);
    painter.drawRect(centre);
    painter.setPen(Qt::white);
    painter.drawRect(centre.adjusted(1, 1, -1, -1));
}

}  // namespace eyedropper
