// SPDX-License-Identifier: MIT
#include "swatch_commands.h"

#include "copy_commands.h"
#include "pick_command.h"
#include "recent_colours_menu.h"

#include <QMenu>

void AddSwatchCommands(QWidget* swatch, ColourExchange& exchange, PickCommand& pick)
{
    // A custom policy makes right clicks and menu keys emit customContextMenuRequested in place of
    // any built-in menu.
    swatch->setContextMenuPolicy(Qt::CustomContextMenu);
    // The exchange and the pick command are captured by reference, so they must outlive the
    // swatch.
    QObject::connect(swatch, &QWidget::customContextMenuRequested, swatch, [swatch, &exchange, &pick](QPoint at) {
        auto* menu = new QMenu(swatch);
        menu->setObjectName(QStringLiteral("FärgprovetsMeny"));
        // Each request builds a new menu, and this attribute frees it when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        pick.AddTo(menu);
        menu->addMenu(NewCopyAsMenu(menu, exchange));
        menu->addMenu(NewRecentColoursMenu(menu, exchange));
        // The requested point is local to the swatch, so it is mapped to screen coordinates for
        // popup.
        menu->popup(swatch->mapToGlobal(at));
    });
}
