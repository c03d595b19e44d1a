// SPDX-License-Identifier: MIT
// The toolkit's floor for the figures at rest: the smallest Qt Widgets program whose one
// label shows the time, rewritten once a second, with Qt's defaults throughout.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel clock;
    clock.resize(200, 40);
    clock.show();
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &clock, [&clock] { clock.setText(QTime::currentTime().toString()); });
    timer.start(1000);
    return QApplication::exec();
}
