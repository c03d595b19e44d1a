// SPDX-License-Identifier: MIT
#include "paste_command.h"

#include "code_reading.h"

#include "colour/colour_exchange.h"
#include "frame/events.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

QAction* NewPasteCommand(QLineEdit* codeField, colour::ColourExchange& exchange)
{
    // The code field parents the command, so it goes when the field does. The object name is how
    // the tests find it.
    auto* command = new QAction(QStringLiteral("Klistra in färgkod"), codeField);
    command->setObjectName(QStringLiteral("KlistraInFärgkod"));
    frame::OnClick(command, [codeField, &exchange] {
        // The clipboard is read at each trigger, not when the command is made. CodeSource::Pasted
        // picks the refusal that names the clipboard.
        if (const auto colour = ReadCode(codeField, QGuiApplication::clipboard()->text(), CodeSource::Pasted))
            exchange.Take(*colour);
    });
    return command;
}
