// SPDX-License-Identifier: MIT
#include "after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace desktop {

namespace {

// Watches the paint events of every widget: a window whose controls cover it wholly is
// sent none of its own.
class FirstPaint final : public QObject
{
public:
    FirstPaint(QWidget* window, std::function<void()> work)
        : QObject(window ? static_cast<QObject*>(window) : QCoreApplication::instance())
        , window_(window)
        , work_(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && work_ && Shows(receiver)) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Posted, so that it runs once the painted window has reached the screen.
            QTimer::singleShot(0, parent(), std::exchange(work_, nullptr));
            deleteLater();
        }
        return false;
    }

private:
    bool Shows(QObject* receiver) const
    {
        return receiver->isWidgetType() && (!window_ || static_cast<QWidget*>(receiver)->window() == window_);
    }

    QWidget* window_;
    std::function<void()> work_;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> work)
{
    new FirstPaint(window, std::move(work));
}

}  // namespace desktop
