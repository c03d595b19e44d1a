// SPDX-License-Identifier: MIT
#pragma once

// The eyedropper's still pictures of the outputs in a Wayland session, as tests show and
// point at them.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

/// A picture of one colour with a one-pixel column of another.
inline QImage WithLine(QSize size, QColor background, int line, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(background);
    for (int y = 0; y < size.height(); ++y)
        picture.setPixel(line, y, colour.rgb());
    return picture;
}

/// The eyedropper's still picture shown on that output, or null.
inline QWidget* StillScreenOn(const QString& output)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"Stillbild" && window->isVisible() && window->screen()->name() == output)
            return window;
    return nullptr;
}

/// A pointer event as the compositor sends it, in logical pixels with their fractions.
inline void Pointer(QWidget* shown, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, at, shown->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(shown->windowHandle(), &event);
}
