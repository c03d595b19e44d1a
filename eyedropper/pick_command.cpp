// SPDX-License-Identifier: MIT
#include "pick_command.h"

#include "eyedropper.h"
#include "swatch_pick.h"

#include "colour/colour_exchange.h"
#include "desktop/described_action.h"
#include "frame/events.h"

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
    , pick_(new eyedropper::SwatchPick(this))
{
    action_->setObjectName(QStringLiteral("HämtaFärg"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    action_->setShortcutContext(Qt::ApplicationShortcut);  // the about window's focus too
    window->addAction(action_);
    desktop::SetAccessibleDescription(action_, {});
    frame::OnClick(action_, [this] { Pick(); });
}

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
    pick_->Start(swatch_, swatch_, [this](colour::ColourValue colour) { exchange_.Take(colour); });
}
