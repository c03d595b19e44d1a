// SPDX-License-Identifier: MIT
#include "copy_commands.h"

#include "colour/colour_exchange.h"
#include "frame/events.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

void CopyShown(colour::ColourExchange& exchange, colour::ColourForm form)
{
    // The colour is read from the exchange when the command runs, so each copy gives what is shown
    // at that moment.
    const colour::ColourValue colour = exchange.Shown();
    QGuiApplication::clipboard()->setText(QString::fromStdString(colour::FormText(form, colour)));
    // The colour is remembered only after the clipboard holds it. The tests show that the copy is
    // made even when the recent colours cannot be saved.
    exchange.Remember(colour);
}

QAction* NewCopyHashCommand(QWidget* window, colour::ColourExchange& exchange)
{
    auto* command = new QAction(QStringLiteral("Kopiera koden med #"), window);
    command->setObjectName(QStringLiteral("KopieraMedHash"));
    command->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    // Adding the command to the window is what makes its shortcut work while focus is on any of
    // the window's controls. The tests check this on a bar, a field and a button.
    window->addAction(command);
    frame::OnClick(command, [&exchange] { CopyShown(exchange, colour::ColourForm::HashCode); });
    return command;
}

QMenu* NewCopyAsMenu(QWidget* parent, colour::ColourExchange& exchange)
{
    auto* menu = new QMenu(QStringLiteral("Kopiera som"), parent);
    menu->setObjectName(QStringLiteral("KopieraSom"));
    for (const colour::ColourForm form : colour::kColourForms) {
        // Each command's text is computed when the menu is built, from the colour shown then.
        const std::string text = colour::FormText(form, exchange.Shown());
        if (text.empty())
            continue;  // a colour that CSS does not name
        QAction* command = menu->addAction(QString::fromStdString(text));
        // The form is captured, not the text, so a trigger copies the shown colour in that form.
        frame::OnClick(command, [&exchange, form] { CopyShown(exchange, form); });
    }
    return menu;
}
