// SPDX-License-Identifier: MIT
// The floor for the program's start, memory and end: the smallest Qt Widgets program that
// opens one window with one label, with Qt's defaults throughout.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Kromalo"));
    label.resize(570, 170);
    label.show();
    return QApplication::exec();
}
