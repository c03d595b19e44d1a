// SPDX-License-Identifier: MIT
#pragma once

// A Weston of a test's own, for the program on Wayland: headless with one output (of
// 1920x1080 if asked), or with two side by side on an Xvfb of its own, "X1" at scale 1 and
// "X2" at scale 2, each 800x600 logical pixels (X2 1600x1200 device pixels), as a desktop
// with a high-density monitor beside an ordinary one.

#include "x_server.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <memory>

/// A helper process that ends with the test, however the test ends.
inline void EndsWithTheTest(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

/// Once a test's verdict is in: Qt 6.4's Wayland client now and then hangs for good as the
/// application disconnects (its event thread waiting on a read that never comes). Should
/// the end take more than twenty seconds, the process ends with the verdict, and the
/// compositor and the bus with it.
inline int VerdictOfWaylandTest(int status)
{
    static int verdict = 0;
    verdict = status;
    std::signal(SIGALRM, [](int) { _exit(verdict); });
    alarm(20);
    return status;
}

inline const QString kSocket = QStringLiteral("kromalo-test");

// Started before the application, which connects to it as it is made.
class Compositor
{
public:
    enum class Outputs {
        One,
        OneFullHd,
        TwoScales,
    };

    explicit Compositor(Outputs outputs = Outputs::One)
    {
        runtime_.setAutoRemove(true);
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        QStringList arguments{QStringLiteral("--socket=") + kSocket, QStringLiteral("--idle-time=0")};
        if (outputs != Outputs::TwoScales) {
            arguments << QStringLiteral("--backend=headless-backend.so");
            if (outputs == Outputs::OneFullHd)
                arguments << QStringLiteral("--width=1920") << QStringLiteral("--height=1080");
        } else if (xvfb_ = std::make_unique<XServer>(QSize(2400, 1200)); !xvfb_->Name().isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("DISPLAY"), xvfb_->Name());
            weston_.setProcessEnvironment(environment);
            arguments << QStringLiteral("--config=") + WriteTwoOutputs() << QStringLiteral("--output-count=2")
                      << QStringLiteral("--use-pixman");
        }
        EndsWithTheTest(weston_);
        weston_.start(QStringLiteral("weston"), arguments);
        for (int waited = 0; waited < 100 && !Running(); ++waited)
            QThread::msleep(50);
        qputenv("WAYLAND_DISPLAY", kSocket.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
    }
    bool Running() const { return QFile::exists(QDir(runtime_.path()).filePath(kSocket)); }

    ~Compositor()
    {
        weston_.terminate();
        weston_.waitForFinished(5000);
    }

private:
    QString WriteTwoOutputs() const
    {
        const QString path = QDir(runtime_.path()).filePath(QStringLiteral("weston.ini"));
        QFile ini(path);
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[core]\nbackend=x11-backend.so\n"
                      "[output]\nname=X1\nmode=800x600\nscale=1\n"
                      "[output]\nname=X2\nmode=800x600\nscale=2\n");
        return path;
    }

    QTemporaryDir runtime_;
    std::unique_ptr<XServer> xvfb_;  // under a compositor of two outputs
    QProcess weston_;
};
