// SPDX-License-Identifier: MIT
#pragma once

// A headless Weston of a test's own, for the program on Wayland.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

inline const QString kSocket = QStringLiteral("kromalo-test");

// Started before the application, which connects to it as it is made.
class Compositor
{
public:
    Compositor()
    {
        runtime_.setAutoRemove(true);
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        weston_.start(QStringLiteral("weston"),
                      {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + kSocket,
                       QStringLiteral("--idle-time=0")});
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
    QTemporaryDir runtime_;
    QProcess weston_;
};
