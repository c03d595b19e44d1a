// SPDX-License-Identifier: MIT
#include "keyboard_reach.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QVariant>

namespace frame {

namespace {

// Draws the focus frame over what the label paints; a label draws none of its own.
class FocusFrame final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || !label->hasFocus())
            return false;
        static_cast<QObject*>(label)->event(event);  // the label paints itself first
        QPainter painter(label);
        QStyleOptionFocusRect option;
        option.initFrom(label);
        option.rect = label->contentsRect().adjusted(2, 2, -2, -2);
        option.backgroundColor = label->palette().color(label->backgroundRole());
        label->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, label);
        return true;
    }
};

}  // namespace

void AddContextMenuKey(QWidget* window)
{
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    QObject::connect(key, &QShortcut::activated, window, [] {
        QWidget* control = QApplication::focusWidget();
        if (!control || !control->isEnabled())
            return;
        // Where the Menu key opens it: at the text cursor, or the control's middle.
        const QRect cursor = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QPoint at = cursor.isValid() ? cursor.center() : control->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &menu);
    });
}

void TakeFocusByTab(QLabel* label)
{
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new FocusFrame(label));
}

}  // namespace frame
