// SPDX-License-Identifier: MIT
#include "pick_command.h"

#include "eyedropper.h"

#include "colour/colour_exchange.h"
#include "frame/appearance.h"
#include "frame/events.h"
#include "frame/note.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>

PickCommand::PickCommand(QWidget* window, QLabel* swatch, colour::ColourExchange& exchange)
    : action_(new QAction(QStringLiteral("&Hämta färg från skärmen"), window))
    , swatch_(swatch)
    , exchange_(exchange)
{
    action_->setObjectName(QStringLiteral("HämtaFärg"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    window->addAction(action_);
    frame::OnClick(action_, [this] { Pick(); });
}

PickCommand::~PickCommand() = default;

void PickCommand::AddTo(QMenu* menu)
{
    menu->setToolTipsVisible(true);
    menu->addAction(action_);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this] { CheckAvailability(); });
}

void PickCommand::CheckAvailability()
{
    const eyedropper::Availability availability = eyedropper::Check();
    action_->setEnabled(availability.available);
    action_->setToolTip(availability.available ? QString() : availability.why);
}

void PickCommand::Pick()
{
    CheckAvailability();
    if (!action_->isEnabled()) {
        frame::ShowNote(swatch_, action_->toolTip());
        return;
    }
    if (pick_)
        return;
    swatchPalette_ = swatch_->palette();
    swatchRole_ = swatch_->backgroundRole();
    // A pick reports after the event at hand, when the window may have closed.
    const QPointer<PickCommand> self(this);
    eyedropper::Callbacks callbacks;
    callbacks.preview = [self](colour::ColourValue colour) {
        if (self)
            frame::SetBackColour(self->swatch_, colour);
    };
    callbacks.taken = [self](colour::ColourValue colour) {
        if (!self)
            return;
        self->End();
        self->exchange_.Take(colour);
    };
    callbacks.cancelled = [self] {
        if (self)
            self->End();
    };
    callbacks.failed = [self](const QString& note) {
        if (!self)
            return;
        self->End();
        frame::ShowNote(self->swatch_, note);
    };
    pick_ = eyedropper::Start(std::move(callbacks));
}

void PickCommand::End()
{
    swatch_->setPalette(swatchPalette_);
    swatch_->setBackgroundRole(swatchRole_);
    pick_.reset();
}
