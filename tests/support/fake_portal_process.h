// SPDX-License-Identifier: MIT
#pragma once

// The tests' own desktop portal (fake_portal, whose path the test's target gives as
// FAKE_PORTAL) in a process of its own on the session bus, answering as a case demands.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

class FakePortal
{
public:
    /// Started with its answers, once it holds the portal's name on the bus.
    [[nodiscard]] bool Start(const QStringList& answers)
    {
        process_.start(QStringLiteral(FAKE_PORTAL), answers);
        return process_.waitForStarted(5000) && QTest::qWaitFor([] { return Registered(); });
    }

    /// Ended, once the bus has let its name go, which it does a moment after the process.
    [[nodiscard]] bool Stop()
    {
        process_.kill();
        process_.waitForFinished(5000);
        said_.clear();
        return QTest::qWaitFor([] { return !Registered(); });
    }

    /// The lines it has written whole: "asked" for a PickColor, "pictured" for a Screenshot,
    /// "wrote PATH" for a picture's file, "closed" for a request closed by its caller.
    QStringList Said()
    {
        said_ += QString::fromUtf8(process_.readAllStandardOutput());
        return said_.left(said_.lastIndexOf(u'\n') + 1).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    // On the bus that the test runs now, which a test that starts one a case may have changed
    // since its first connection.
    static bool Registered()
    {
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        const auto bus = QDBusConnection::connectToBus(address, QStringLiteral("portal watch ") + address);
        return bus.interface()
            && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    QProcess process_;
    QString said_;
};
