// SPDX-License-Identifier: MIT
#include "form.h"

#include "desktop/after_first_paint.h"
#include "desktop/keyboard_reach.h"
#include "desktop/within_area.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace frame {

namespace {

QRect AvailableArea(const QRect& window)
{
    const QScreen* screen = QGuiApplication::screenAt(window.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : window;
}

}  // namespace

QRect OnScreen(const QRect& window)
{
    return desktop::WholeWithin(window, AvailableArea(window));
}

Form::Form(const FormSpec& spec, std::span<const ControlSpec> controls)
    : clientArea_(spec.clientArea)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(spec.title.toString());
    // Nothing on the screen waits for the icon's pictures; decoding them can wait for it.
    desktop::AfterFirstPaint(this, [this, icon = spec.icon.toString()] { setWindowIcon(IconOf(icon)); });
    setFont(FontOf(kDefaultFont));

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    SetBackColour(client, spec.back);
    setCentralWidget(client);
    controls_ = BuildControls(client, controls);
    desktop::AddContextMenuKey(this);
}

void Form::Show()
{
    // The layout places the client area, which lies below the menu bar.
    const QRect client = ToPixels(clientArea_);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    const QRect window = client.adjusted(0, -menuHeight, 0, 0);
    setGeometry(OnScreen(window));
    show();
}

void Form::Unload()
{
    close();
}

}  // namespace frame
