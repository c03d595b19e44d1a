// SPDX-License-Identifier: MIT
#include "copy_commands.h"

#include "colour_exchange.h"

#include "frame/events.h"

#include <QMenu>
#include <QShortcut>

QMenu* NewCopyAsMenu(QWidget* parent, ColourExchange& exchange)
{
    auto* menu = new QMenu(QStringLiteral("Kopiera som"), parent);
    menu->setObjectName(QStringLiteral("KopieraSom"));
    // Each form in kColourForms gets one entry. Its text is the form of the colour shown while the
    // menu is built, and it does not change while the menu stays open.
    for (const colour::ColourForm form : colour::kColourForms) {
        QAction* command = menu->addAction(QString::fromStdString(colour::FormText(form, exchange.Shown())));
        // form is captured by value, and exchange by reference, which must outlive the menu.
        frame::OnClick(command, [&exchange, form] { exchange.Copy(form); });
    }
    return menu;
}

void AddCopyShortcut(QWidget* window, ColourExchange& exchange)
{
    // The shortcut is parented to the window, so it works wherever focus is in that window and
    // goes away with it.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window);
    // The copy runs through frame::Raise, as the window's other handlers do.
    QObject::connect(shortcut, &QShortcut::activated, window,
                     [&exchange] { frame::Raise([&exchange] { exchange.Copy(colour::ColourForm::HashCode); }); });
}
