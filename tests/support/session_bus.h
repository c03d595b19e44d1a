// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QTemporaryFile>

#include <sys/prctl.h>

#include <csignal>

/// A session bus of the test's own, its address in the environment of the programs started.
/// By default it starts no service by itself: a desktop portal installed on the machine
/// stays out of the tests, which bring their own. The accessibility bus's launcher needs the
/// machine's services (its registry, its settings), which a bus of the installed kind starts
/// in the environment given.
class SessionBus
{
public:
    enum class Services { None, Installed };

    explicit SessionBus(Services services = Services::None,
                        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QStringList arguments{QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
        if (services == Services::Installed)
            arguments << QStringLiteral("--session");
        else if (WriteConfiguration())
            arguments << QStringLiteral("--config-file=%1").arg(config_.fileName());
        else
            return;
        daemon_.setProcessEnvironment(environment);
        daemon_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });  // ends with the test
        daemon_.start(QStringLiteral("dbus-daemon"), arguments);
        if (daemon_.waitForStarted(5000) && daemon_.waitForReadyRead(5000))
            address_ = QString::fromUtf8(daemon_.readLine().trimmed());
        if (!address_.isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
    }
    ~SessionBus()
    {
        daemon_.terminate();
        daemon_.waitForFinished(5000);
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool IsRunning() const { return daemon_.state() == QProcess::Running && !address_.isEmpty(); }

    QString Address() const { return address_; }

private:
    bool WriteConfiguration()
    {
        if (!config_.open())
            return false;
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
        return config_.flush();
    }

    QTemporaryFile config_;
    QProcess daemon_;
    QString address_;
};
