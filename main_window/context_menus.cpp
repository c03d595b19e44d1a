// SPDX-License-Identifier: MIT
#include "context_menus.h"

#include "main_window_exchange.h"

#include "colour_in/paste_command.h"
#include "colour_out/copy_commands.h"
#include "contrast_window/contrast_command.h"
#include "eyedropper/pick_command.h"
#include "frame/text_field.h"
#include "palette/palette_command.h"
#include "recent_colours/recent_colours_menu.h"

#include <QLabel>
#include <QMenu>

#include <functional>

namespace {

// Made as it opens, so that its forms show the colour of that moment, and gone as it closes.
void OnContextMenu(QWidget* control, std::function<QMenu*()> build)
{
    // The widget's own menu is switched off. The request arrives as a signal carrying a point in
    // the control's coordinates.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // build is copied into the connection and runs at every request. What it captures by reference
    // must outlive the control.
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, build](QPoint at) {
        QMenu* menu = build();
        // Deleting the menu on close also takes the submenus that were made with the menu as their
        // parent.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // mapToGlobal turns the control-relative point into the screen position that popup needs.
        menu->popup(control->mapToGlobal(at));
    });
}

}  // namespace

void AddCodeFieldMenu(frame::TextField* codeField, QAction* copy, MainWindowExchange& exchange, PickCommand& pick)
{
    // The paste command is made once and parented to the field, so every menu shows the same
    // action.
    QAction* paste = NewPasteCommand(codeField, exchange);
    OnContextMenu(codeField, [codeField, copy, paste, &exchange, &pick] {
        // NewStandardMenu replaces the field's paste with its own, which reads only what the field
        // can hold. The field's own commands come first, above the separator.
        QMenu* menu = codeField->NewStandardMenu();
        menu->setObjectName(QStringLiteral("KodfältetsMeny"));
        menu->addSeparator();
        menu->addAction(copy);
        menu->addAction(paste);
        menu->addMenu(NewCopyAsMenu(menu, exchange));
        // pick adds its own command last.
        pick.AddTo(menu);
        return menu;
    });
}

void AddSwatchMenu(QLabel* swatch, MainWindowExchange& exchange, PickCommand& pick, ContrastCommand& contrast,
                   palette::PaletteCommand& palette)
{
    OnContextMenu(swatch, [swatch, &exchange, &pick, &contrast, &palette] {
        // The menu is parented to the swatch; the attribute set in OnContextMenu deletes it when
        // it closes.
        auto* menu = new QMenu(swatch);
        menu->setObjectName(QStringLiteral("FärgprovetsMeny"));
        pick.AddTo(menu);
        menu->addMenu(NewCopyAsMenu(menu, exchange));
        menu->addMenu(NewRecentColoursMenu(menu, exchange.Recent(), exchange));
        menu->addSeparator();
        // These checking commands are made anew for each menu, from the colour shown as it opens.
        menu->addAction(contrast.NewUseAsText(menu));
        menu->addAction(contrast.NewUseAsBackground(menu));
        menu->addSeparator();
        // The palette's commands close the menu, after the second separator.
        palette.AddBothTo(menu);
        return menu;
    });
}
