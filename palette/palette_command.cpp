// SPDX-License-Identifier: MIT
#include "palette_command.h"

#include "colour/colour_exchange.h"
#include "desktop/note.h"
#include "desktop/within_area.h"
#include "frame/events.h"

#include <QAction>
#include <QMenu>

namespace palette {

PaletteCommand::PaletteCommand(QWidget* window, colour::ColourExchange& exchange, JudgePair judge)
    : window_(window)
    , exchange_(exchange)
    , judge_(std::move(judge))
    , open_(new QAction(QStringLiteral("&Palett…"), window))
    , add_(new QAction(QStringLiteral("Lägg till i p&aletten"), window))
{
    open_->setObjectName(QStringLiteral("Palett"));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    add_->setObjectName(QStringLiteral("LäggTillIPaletten"));
    add_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // The actions are added to the window so their shortcuts work anywhere in it, even when
    // neither action is in a menu.
    window->addAction(open_);
    window->addAction(add_);
    frame::OnClick(open_, [this] { Open(); });
    frame::OnClick(add_, [this] { AddShown(); });
}

PaletteCommand::~PaletteCommand()
{
    // The QPointer becomes null if the palette window was destroyed elsewhere, so this delete then
    // does nothing.
    delete palette_;
}

void PaletteCommand::AddTo(QMenu* menu, QAction* before)
{
    menu->insertAction(before, open_);
}

void PaletteCommand::AddBothTo(QMenu* menu)
{
    menu->addAction(open_);
    menu->addAction(add_);
}

PaletteStore& PaletteCommand::Store()
{
    // The store is made on first use, so the palette's file is not read until a command needs it.
    if (!store_)
        store_ = std::make_unique<PaletteStore>(window_);
    return *store_;
}

PaletteWindow* PaletteCommand::Open()
{
    // There is at most one palette window. A second Open only raises and activates the existing
    // one.
    if (!palette_) {
        palette_ = new PaletteWindow(Store(), exchange_, judge_);
        desktop::ShowBeside(palette_, window_);
    }
    palette_->raise();
    palette_->activateWindow();
    return palette_;
}

void PaletteCommand::AddShown()
{
    colour::ReadColour shown;
    shown.colour = exchange_.Shown();
    // With the window open, the colour goes through the window's Add. Otherwise it goes to the
    // store directly.
    if (palette_) {
        palette_->Add(shown);
        return;
    }
    const Palette palette = Store().Colours();
    const bool there = IndexOf(palette, shown).has_value();
    // The colour is inserted at the end, and only if it is absent. The note tells which of the two
    // happened.
    if (!there)
        Store().Make({PaletteChange::Kind::Insert, {shown, {}}, int(palette.size()), {}, {}});
    desktop::ShowNote(window_,
                      (there ? QStringLiteral("%1 finns redan i paletten.") : QStringLiteral("%1 finns nu i paletten."))
                          .arg(ColourText(shown)));
}

}  // namespace palette
