// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace frame {

/// A window's timer: enabled, with an interval in milliseconds where 0 gives no ticks.
///
/// Ticks are delivered just after the wall clock's second turns, at most one a second: all
/// that a tick can show is a clock, whose text changes once a second, and a faster timer
/// would only keep the machine awake.
class FormsTimer : public QObject
{
public:
    explicit FormsTimer(QObject* parent);

    void SetInterval(int milliseconds);
    void SetHandler(std::function<void()> handler);

private:
    void Arm();
    void Tick();

    QTimer timer_;
    int interval_ = 0;
    std::function<void()> handler_;
};

}  // namespace frame
