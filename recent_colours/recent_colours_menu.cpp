// SPDX-License-Identifier: MIT
#include "recent_colours_menu.h"

#include "recent_colours_store.h"

#include "colour/colour_exchange.h"
#include "colour/colour_forms.h"
#include "frame/appearance.h"
#include "frame/events.h"

#include <QMenu>

QMenu* NewRecentColoursMenu(QWidget* parent, RecentColoursStore& store, colour::ColourExchange& exchange)
{
    auto* menu = new QMenu(QStringLiteral("Senaste färger"), parent);
    menu->setObjectName(QStringLiteral("SenasteFärger"));
    // Read once as the menu is built, so the menu is a snapshot; a colour added later shows only
    // in a menu made after it.
    const auto recent = store.Colours();
    for (const colour::ColourValue colour : recent) {
        const QString code = QString::fromStdString(colour::FormText(colour::ColourForm::Code, colour));
        QAction* command = menu->addAction(frame::SwatchIcon(colour), code);
        // The exchange is captured by reference and must outlive the menu's actions. The colour is
        // captured by value.
        frame::OnClick(command, [&exchange, colour] { exchange.MoveBarsTo(colour); });
    }
    if (recent.empty())
        menu->addAction(QStringLiteral("(inga färger än)"))->setEnabled(false);
    menu->addSeparator();
    QAction* clear = menu->addAction(QStringLiteral("Töm listan"));
    clear->setObjectName(QStringLiteral("TömListan"));
    clear->setEnabled(!recent.empty());
    // The store is captured by reference too. Clearing leaves this menu's entries as they were.
    frame::OnClick(clear, [&store] { store.Clear(); });
    return menu;
}
