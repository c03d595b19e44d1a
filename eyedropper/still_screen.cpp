// SPDX-License-Identifier: MIT
#include "still_screen.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

namespace eyedropper {

namespace {

constexpr qreal kGap = 3;  // logical pixels between the marked pixel and the crosshair's arms
constexpr qreal kArm = 12;
constexpr int kScaleToldMs = 500;

}  // namespace

StillScreen::StillScreen(QScreen* screen, const QRect& area, const QImage& picture)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint)
    , picture_(picture)
{
    setObjectName(QStringLiteral("Stillbild"));
    setWindowTitle(QStringLiteral("Stillbild av skärmen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    winId();
    windowHandle()->setScreen(screen);
    setGeometry(area);
    if (QGuiApplication::platformName() == u"wayland") {
        showFullScreen();
        // The compositor tells a new surface the scale of its output only after its first
        // picture, which the toolkit then leaves as it was, at the wrong scale.
        QTimer::singleShot(kScaleToldMs, this, qOverload<>(&QWidget::update));
    } else {
        show();
    }
}

void StillScreen::Mark(std::optional<QPoint> device)
{
    if (marked_ == device)
        return;
    marked_ = device;
    update();
}

void StillScreen::SetHint(const QString& hint)
{
    if (hint_ == hint)
        return;
    hint_ = hint;
    setAccessibleDescription(hint);
    update();
}

QPoint StillScreen::DevicePixelAt(QPointF point) const
{
    const qreal ratio = devicePixelRatioF();
    const QPoint device(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio)));
    return {std::clamp(device.x(), 0, picture_.width() - 1), std::clamp(device.y(), 0, picture_.height() - 1)};
}

void StillScreen::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QImage shown = picture_;
    shown.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPoint(), shown);
    if (!hint_.isEmpty())
        PaintHint(painter);
    if (!marked_)
        return;
    // Four arms around the pixel, black under white, leaving the pixel itself in sight.
    const qreal ratio = devicePixelRatioF();
    const QRectF pixel(QPointF(*marked_) / ratio, QSizeF(1, 1) / ratio);
    const QPointF centre = pixel.center();
    const qreal reachX = pixel.width() / 2 + kGap;
    const qreal reachY = pixel.height() / 2 + kGap;
    const QLineF arms[] = {
        {centre - QPointF(reachX, 0), centre - QPointF(reachX + kArm, 0)},
        {centre + QPointF(reachX, 0), centre + QPointF(reachX + kArm, 0)},
        {centre - QPointF(0, reachY), centre - QPointF(0, reachY + kArm)},
        {centre + QPointF(0, reachY), centre + QPointF(0, reachY + kArm)},
    };
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(arms, 4);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(arms, 4);
}

// In the window's own colours, on a box of its own, so that it reads on any picture.
void StillScreen::PaintHint(QPainter& painter) const
{
    QFont larger = font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    painter.setFont(larger);
    const QFontMetrics metrics(larger);
    const QSize margin(metrics.height(), metrics.height() / 2);
    QRect box(QPoint(), metrics.size(Qt::TextSingleLine, hint_) + 2 * margin);
    box.moveCenter(rect().center());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, hint_);
}

}  // namespace eyedropper
