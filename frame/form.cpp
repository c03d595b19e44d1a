// SPDX-License-Identifier: MIT
#include "form.h"

#include <QMenuBar>

namespace frame {

Form::Form(const FormSpec& spec, std::span<const ControlSpec> controls)
    : clientArea_(spec.clientArea)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(spec.title.toString());
    setWindowIcon(IconOf(spec.icon));
    setFont(FontOf(kDefaultFont));

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    SetBackColour(client, spec.back);
    setCentralWidget(client);
    BuildControls(client, controls);
}

void Form::Show()
{
    // The layout places the client area, which lies below the menu bar.
    const QRect client = ToPixels(clientArea_);
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setGeometry(client.adjusted(0, -menuHeight, 0, 0));
    show();
}

void Form::Unload()
{
    close();
}

}  // namespace frame
