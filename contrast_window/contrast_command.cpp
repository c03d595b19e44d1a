// SPDX-License-Identifier: MIT
#include "contrast_command.h"

#include "contrast_window.h"

#include "colour/colour_exchange.h"
#include "frame/events.h"

#include <QAction>
#include <QMenu>

// The action is parented to the window and added to it, so Ctrl+K works anywhere in the window
// even when no menu is open.
ContrastCommand::ContrastCommand(QWidget* window, colour::ColourExchange& exchange)
    : window_(window)
    , exchange_(exchange)
    , action_(new QAction(QStringLiteral("&Kontrast för text och bakgrund…"), window))
{
    action_->setObjectName(QStringLiteral("Kontrast"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window->addAction(action_);
    frame::OnClick(action_, [this] { Open(); });
}

ContrastCommand::~ContrastCommand()
{
    // contrast_ is a QPointer, so it is null once a closed window has deleted itself; an open
    // window is told to copy pair_ before this object, and pair_ with it, are destroyed.
    if (contrast_)
        contrast_->PickerClosed();
}

void ContrastCommand::AddTo(QMenu* menu, QAction* before)
{
    menu->insertAction(before, action_);
}

QAction* ContrastCommand::NewUseAsText(QObject* parent)
{
    auto* command = new QAction(QStringLiteral("Använd som te&xt"), parent);
    command->setObjectName(QStringLiteral("AnvändSomText"));
    // Open runs first, so a window made here starts with the default pair and then has its text
    // slot replaced by the shown colour.
    frame::OnClick(command, [this] { Open()->SetText(exchange_.Shown()); });
    return command;
}

QAction* ContrastCommand::NewUseAsBackground(QObject* parent)
{
    auto* command = new QAction(QStringLiteral("Använd som &bakgrund"), parent);
    command->setObjectName(QStringLiteral("AnvändSomBakgrund"));
    frame::OnClick(command, [this] { Open()->SetBackground(exchange_.Shown()); });
    return command;
}

void ContrastCommand::Judge(const colour::ReadColour& text, const colour::ReadColour& background)
{
    Open()->SetPair(text, background);
}

ContrastWindow* ContrastCommand::Open()
{
    if (!contrast_) {
        const colour::ColourValue picked = exchange_.Shown();
        // The pair is rebuilt each time the window is made, and its opacities return to 1. For
        // example, a shown 0x336699 gives 0x336699 on white, while a shown 0xFFFFFF gives black on
        // white rather than white on white.
        pair_ = {picked == 0xFFFFFF ? 0x000000 : picked, 0xFFFFFF};
        contrast_ = new ContrastWindow(pair_, exchange_);
        contrast_->ShowBeside(window_);
    }
    // Runs for an existing window too, so a repeated Ctrl+K brings it forward.
    contrast_->raise();
    contrast_->activateWindow();
    return contrast_;
}
