// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QTemporaryFile>

#include <sys/prctl.h>

#include <csignal>

/// A session bus of the test's own, its address in the environment of the programs started.
/// It starts no service by itself: a desktop portal installed on the machine stays out of
/// the tests, which bring their own.
class SessionBus
{
public:
    SessionBus()
    {
        if (!config_.open())
            return;
        config_.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        config_.flush();
        daemon_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });  // ends with the test
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=%1").arg(config_.fileName()),
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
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
    QTemporaryFile config_;
    QProcess daemon_;
};
