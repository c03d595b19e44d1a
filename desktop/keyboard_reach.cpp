// SPDX-License-Identifier: MIT
#include "keyboard_reach.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QShortcut>
#include <QVariant>

namespace desktop {

namespace {

// Draws a focus frame over what the label paints; a label draws none of its own. Black and
// white lines, seen on any colour: the style's own frame tints a swatch's whole face.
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
        const QRect frame = label->contentsRect().adjusted(2, 2, -3, -3);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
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

}  // namespace desktop
