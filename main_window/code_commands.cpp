// SPDX-License-Identifier: MIT
#include "code_commands.h"

#include "colour_exchange.h"
#include "copy_commands.h"
#include "pick_command.h"

#include "frame/events.h"
#include "frame/note.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

// The action is parented to the field, so one action lives as long as the field and can be added
// to each menu it opens. The object name makes it findable among the field's children.
QAction* NewCommand(QLineEdit* field, const QString& name, const QString& text)
{
    auto* command = new QAction(text, field);
    command->setObjectName(name);
    return command;
}

void PasteCode(QLineEdit* field, ColourExchange& exchange)
{
    // The clipboard's whole text is read; an empty result means no colour code could be read from
    // it.
    const auto channels = colour::ChannelsFromCode(QGuiApplication::clipboard()->text().toStdString());
    if (!channels) {
        // On failure only the note is shown, and neither the bars nor the recent colours change.
        frame::ShowNote(field,
                        QStringLiteral("Urklippet har ingen färgkod, som FF8000, #ff8000, #f80 eller FF 80 00."));
        return;
    }
    // Take moves all three bars and then adds the colour to the recent ones.
    exchange.Take(colour::ColourOf(*channels));
}

}  // namespace

void AddCodeCommands(QLineEdit* codeField, ColourExchange& exchange, PickCommand& pick)
{
    // Both commands are made once, here, and reused by every menu the field opens. Only the menu
    // around them is made anew.
    QAction* copy = NewCommand(codeField, QStringLiteral("KopieraMedHash"), QStringLiteral("Kopiera koden med #"));
    QAction* paste = NewCommand(codeField, QStringLiteral("KlistraInFärgkod"), QStringLiteral("Klistra in färgkod"));
    frame::OnClick(copy, [&exchange] { exchange.Copy(colour::ColourForm::HashCode); });
    frame::OnClick(paste, [codeField, &exchange] { PasteCode(codeField, exchange); });

    // Qt's own menu is replaced by one built at each request. Each "Kopiera som" entry therefore
    // shows the colour of that moment.
    codeField->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(codeField, &QWidget::customContextMenuRequested, codeField,
                     [codeField, copy, paste, &exchange, &pick](QPoint at) {
                         QMenu* menu = codeField->createStandardContextMenu();
                         menu->setObjectName(QStringLiteral("KodfältetsMeny"));
                         // The menu is deleted when it closes; copy and paste survive because the
                         // field owns them, not the menu.
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         menu->addSeparator();
                         menu->addAction(copy);
                         menu->addAction(paste);
                         menu->addMenu(NewCopyAsMenu(menu, exchange));
                         pick.AddTo(menu);
                         menu->popup(codeField->mapToGlobal(at));
                     });
}
