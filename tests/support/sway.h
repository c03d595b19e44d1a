// SPDX-License-Identifier: MIT
#pragma once

// A headless sway of a test's own, a wlroots compositor: two outputs side by side,
// "HEADLESS-1" at scale 1 and "HEADLESS-2" at scale 2, each 800x600 logical pixels
// (HEADLESS-2 1600x1200 device pixels). sway refuses to run as root: run by root, it runs
// as nobody, in a runtime folder of its own that root reaches too.

#include "weston.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

class Sway
{
public:
    Sway()
    {
        runtime_.setAutoRemove(true);
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString config = QDir(runtime_.path()).filePath(QStringLiteral("sway.conf"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write("output HEADLESS-1 mode 800x600 position 0 0 scale 1\n"
                       "output HEADLESS-2 mode 1600x1200 position 800 0 scale 2\n"
                       "default_border none\n"
                       // The program's main window on a workspace of its own, shown on no output.
                       "for_window [title=\"^Kromalo\"] move container to workspace 9\n");
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QStringLiteral("2"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        sway_.setProcessEnvironment(environment);
        EndsWithTheTest(sway_);
        QStringList command{QStringLiteral("sway"), QStringLiteral("--config"), config};
        if (geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (chown(runtime_.path().toLocal8Bit().constData(), kNobody, kNobody) != 0)
                return;
            command = QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                                  QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")}
                + command;
        }
        sway_.start(command.takeFirst(), command);
        for (int waited = 0; waited < 100 && Socket().isEmpty(); ++waited)
            QThread::msleep(50);
        if (Socket().isEmpty())
            return;
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", Socket().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
    }

    bool Running() const { return !Socket().isEmpty(); }

    ~Sway()
    {
        sway_.terminate();
        sway_.waitForFinished(5000);
    }

private:
    QString Socket() const
    {
        const QStringList sockets
            = QDir(runtime_.path()).entryList({QStringLiteral("wayland-*")}, QDir::System, QDir::Name);
        const auto socket = std::find_if(sockets.begin(), sockets.end(),
                                         [](const QString& name) { return !name.endsWith(u".lock"); });
        return socket == sockets.end() ? QString() : *socket;
    }

    QTemporaryDir runtime_;
    QProcess sway_;
};
