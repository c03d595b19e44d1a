// SPDX-License-Identifier: MIT
#include "pick_command.h"

#include "eyedropper.h"

#include "colour/colour_exchange.h"
#include "frame/appearance.h"
#include "desktop/described_action.h"
#include "frame/events.h"
#include "desktop/note.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

const QString kName = QStringLiteral("&Hämta färg från skärmen");

}  // namespace

PickCommand::PickCommand(QWidget* window, QLabel* swatch, colour::ColourExchange& exchange)
    : action_(new QAction(kName, window))
    , swatch_(swatch)
    , exchange_(exchange)
{
    action_->setObjectName(QStringLiteral("HämtaFärg"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    action_->setShortcutContext(Qt::ApplicationShortcut);  // the about window's focus too
    window->addAction(action_);
    desktop::SetAccessibleDescription(action_, {});
    frame::OnClick(action_, [this] { Pick(); });
}

PickCommand::~PickCommand() = default;

void PickCommand::AddTo(QMenu* menu)
{
    menu->setToolTipsVisible(true);
    menu->addAction(action_);
    menu->installEventFilter(this);
    QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] { ShowAvailability(menu); });
    // Greyed only in an open menu, so that Ctrl+P always comes here and can say why.
    QObject::connect(menu, &QMenu::aboutToHide, this, [this] {
        shownIn_ = nullptr;
        Grey({});
    });
}

void PickCommand::ShowAvailability(QMenu* menu)
{
    shownIn_ = menu;
    Grey(eyedropper::CheckingText());
    eyedropper::Ask(this, [this, menu](const eyedropper::Availability& availability) {
        if (shownIn_ == menu)
            Grey(availability.available ? QString() : availability.why);
    });
}

// Greyed for that reason; an empty one makes the command available.
void PickCommand::Grey(const QString& why)
{
    const bool checking = why == eyedropper::CheckingText();
    action_->setText(checking ? QStringLiteral("%1 – %2").arg(kName, why) : kName);
    action_->setEnabled(why.isEmpty());
    action_->setToolTip(why);
    desktop::SetAccessibleDescription(action_, why);
}

// A click on the greyed command, which a menu would let pass without a word.
bool PickCommand::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && event->type() == QEvent::MouseButtonRelease && !action_->isEnabled()
        && menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == action_) {
        menu->close();
        frame::RunHandler([this] { Pick(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PickCommand::Pick()
{
    if (pick_ || asking_)
        return;
    asking_ = true;
    eyedropper::Ask(this, [this](const eyedropper::Availability& availability) {
        asking_ = false;
        if (availability.available)
            Start();
        else
            desktop::ShowNote(swatch_, availability.why);
    });
}

void PickCommand::Start()
{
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
        desktop::ShowNote(self->swatch_, note);
    };
    pick_ = eyedropper::Start(std::move(callbacks));
}

void PickCommand::End()
{
    swatch_->setPalette(swatchPalette_);
    swatch_->setBackgroundRole(swatchRole_);
    pick_.reset();
}
