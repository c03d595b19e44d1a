// SPDX-License-Identifier: MIT
#include "code_commands.h"

#include "colour/channel_codes.h"
#include "frame/events.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

namespace {

QAction* NewCommand(QLineEdit* field, const QString& name, const QString& text)
{
    auto* command = new QAction(text, field);
    command->setObjectName(name);
    return command;
}

void CopyWithHash(const QLineEdit* field)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(colour::HashCode(field->text().toStdString())));
}

void PasteCode(QLineEdit* field, const std::array<QScrollBar*, 3>& bars)
{
    const auto channels = colour::ChannelsFromCode(QGuiApplication::clipboard()->text().toStdString());
    if (!channels) {
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                           QStringLiteral("Urklippet har ingen färgkod, som FF8000, #ff8000 eller #f80."), field);
        return;
    }
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i]->setValue((*channels)[i]);
}

}  // namespace

void AddCodeCommands(QLineEdit* codeField, const std::array<QScrollBar*, 3>& bars)
{
    QAction* copy = NewCommand(codeField, QStringLiteral("KopieraMedHash"), QStringLiteral("Kopiera koden med #"));
    QAction* paste = NewCommand(codeField, QStringLiteral("KlistraInFärgkod"), QStringLiteral("Klistra in färgkod"));
    frame::OnClick(copy, [codeField] { CopyWithHash(codeField); });
    frame::OnClick(paste, [codeField, bars] { PasteCode(codeField, bars); });

    codeField->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(codeField, &QWidget::customContextMenuRequested, codeField, [codeField, copy, paste](QPoint at) {
        QMenu* menu = codeField->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(copy);
        menu->addAction(paste);
        menu->popup(codeField->mapToGlobal(at));
    });
}
