// SPDX-License-Identifier: MIT
// Another program on the X server that puts that many characters on the clipboard, says
// "ready" once it owns it, and serves it until it is ended.
// Usage: clipboard_owner CHARACTERS
#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QGuiApplication::clipboard()->setText(QString(QCoreApplication::arguments().value(1).toLongLong(), u'7'));
    std::puts("ready");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
