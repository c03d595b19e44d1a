// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>

/// A session bus of the test's own, its address in the environment of the programs started.
class SessionBus
{
public:
    SessionBus()
    {
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            qputenv("DBUS_SESSION_BUS_ADDRESS", daemon_.readLine().trimmed());
    }
    ~SessionBus()
    {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }

    bool IsRunning() const { return daemon_.state() == QProcess::Running; }

private:
    QProcess daemon_;
};
