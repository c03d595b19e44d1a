// SPDX-License-Identifier: MIT
#pragma once

// An Xvfb of a test's own, on a display that the server picks itself, ended with the test
// however the test ends.

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <sys/prctl.h>

#include <csignal>

class XServer
{
public:
    /// That many X screens, each of that size and depth.
    explicit XServer(QSize screen, int depth = 24, int screens = 1)
    {
        // -displayfd lets the server pick a free display and say which on standard output.
        QStringList arguments{QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")};
        for (int number = 0; number < screens; ++number)
            arguments << QStringLiteral("-screen") << QString::number(number)
                      << QStringLiteral("%1x%2x%3").arg(screen.width()).arg(screen.height()).arg(depth);
        server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        server_.start(QStringLiteral("Xvfb"), arguments);
        if (!server_.waitForStarted(5000))
            return;
        for (int waited = 0; waited < 100 && !server_.canReadLine(); ++waited)
            server_.waitForReadyRead(100);
        if (server_.canReadLine())
            name_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine().trimmed());
    }
    ~XServer()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// The display's name, such as ":5"; none where the server did not start.
    QString Name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};
