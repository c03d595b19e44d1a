// SPDX-License-Identifier: MIT
#include "forms_timer.h"

#include <QDateTime>

#include <algorithm>

namespace frame {

namespace {

// Past the turn of the second, so that the clock read in the tick already shows the new one.
constexpr qint64 kPastTheSecond = 1;

}  // namespace

FormsTimer::FormsTimer(QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void FormsTimer::SetInterval(int milliseconds)
{
    interval_ = milliseconds;
    if (interval_ > 0)
        Arm();
    else
        timer_.stop();
}

void FormsTimer::SetHandler(std::function<void()> handler)
{
    handler_ = std::move(handler);
}

void FormsTimer::Arm()
{
    const qint64 period = std::max<qint64>(1, (interval_ + 999) / 1000) * 1000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Armed afresh from the wall clock at every tick, so it never drifts off the second.
    const qint64 due = now - now % 1000 + period + kPastTheSecond;
    timer_.start(static_cast<int>(due - now));
}

void FormsTimer::Tick()
{
    Arm();
    if (handler_)
        handler_();
}

}  // namespace frame
