// SPDX-License-Identifier: MIT
// A copy of the program as far as the recent colours go: at the given moment (milliseconds
// since the epoch), adds the colours given as codes, one after another, to the list in
// XDG_CONFIG_HOME.
// KROMALO_FILE_SIZE_LIMIT, in bytes, makes a disk as full as that for it.
// Usage: recent_colours_adder MOMENT CODE...
#include "recent_colours/recent_colours_store.h"

#include "colour/colour_forms.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <algorithm>

#include <csignal>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    if (const QByteArray limit = qgetenv("KROMALO_FILE_SIZE_LIMIT"); !limit.isEmpty()) {
        const rlimit size{limit.toULongLong(), limit.toULongLong()};
        setrlimit(RLIMIT_FSIZE, &size);
        signal(SIGXFSZ, SIG_IGN);  // a write beyond fails, as on a full disk
    }
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kromalo"));
    const QStringList arguments = QCoreApplication::arguments();
    QThread::msleep(static_cast<unsigned long>(
        std::max<qint64>(0, arguments.value(1).toLongLong() - QDateTime::currentMSecsSinceEpoch())));
    RecentColoursStore store;
    for (const QString& code : arguments.mid(2))
        store.Add(colour::ColourOf(*colour::ChannelsFromCode(code.toStdString())));
    // As the program's event loop would, until another copy has let go of the lock.
    while (store.Waiting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}
