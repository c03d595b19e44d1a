// SPDX-License-Identifier: MIT
// The main window left alone: how many times a second the process wakes, how much of a core
// it uses, and how long after each turn of the second the clock shows the new time.
// Usage: bench_rest [seconds]   (default 10, after 2 seconds of settling)
#include "about_window/about_window.h"
#include "frame/entry.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Adds up a figure over every thread of this process, from one file of /proc per thread.
long long OverThreads(const QString& file, const std::function<long long(const QByteArray&)>& figure)
{
    long long total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QLatin1Char('/') + file));
        if (status.open(QIODevice::ReadOnly))
            total += figure(status.readAll());
    }
    return total;
}

// Voluntary context switches: each is one wake-up from a wait.
long long Wakeups()
{
    return OverThreads(QStringLiteral("status"), [](const QByteArray& status) {
        const qsizetype at = status.indexOf("\nvoluntary_ctxt_switches:");
        return at < 0 ? 0LL : status.mid(status.indexOf(':', at) + 1).split('\n').first().trimmed().toLongLong();
    });
}

// Time spent on a CPU, in nanoseconds.
long long CpuNanoseconds()
{
    return OverThreads(QStringLiteral("schedstat"),
                       [](const QByteArray& schedstat) { return schedstat.split(' ').first().toLongLong(); });
}

// Notes, at each paint of the clock with a new text, how far into the second it came.
class ClockLag : public QObject
{
public:
    explicit ClockLag(QLabel* clock)
        : clock_(clock)
    {
        clock->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && clock_->text() != shown_) {
            shown_ = clock_->text();
            if (counting)
                lags.push_back(QDateTime::currentMSecsSinceEpoch() % 1000);
        }
        return false;
    }

    bool counting = false;
    std::vector<qint64> lags;

private:
    QLabel* clock_;
    QString shown_;
};

}  // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    frame::WindowReference<AboutWindow> aboutWindow;
    std::unique_ptr<ClockLag> lag;
    long long wakeups = 0;
    long long cpu = 0;
    QString platform;
    frame::Run(argv[0], [&] {
        auto* form = new MainWindow(aboutWindow);
        form->Show();
        lag = std::make_unique<ClockLag>(form->findChild<QLabel*>(QStringLiteral("clock")));
        platform = QApplication::platformName();
        QTimer::singleShot(2000, [&, form] {
            lag->counting = true;
            wakeups = Wakeups();
            cpu = CpuNanoseconds();
            QTimer::singleShot(seconds * 1000, [&, form] {
                wakeups = Wakeups() - wakeups;
                cpu = CpuNanoseconds() - cpu;
                form->close();
            });
        });
    }, EXIT_FAILURE);

    std::vector<qint64>& lags = lag->lags;
    std::printf("at rest over %d s (%s, inside):\n", seconds, qPrintable(platform));
    std::printf("  clock lags (ms)   ");
    for (const qint64 each : lags)
        std::printf(" %lld", static_cast<long long>(each));
    std::printf("\n");
    std::sort(lags.begin(), lags.end());
    const qint64 median = lags.empty() ? -1 : lags[lags.size() / 2];
    const qint64 worst = lags.empty() ? -1 : lags.back();
    std::printf("  wakeups            %.2f a second (target at most 2)\n", static_cast<double>(wakeups) / seconds);
    std::printf("  CPU                %.4f%% of one core (target under 0.1%%)\n",
                100.0 * static_cast<double>(cpu) / 1e9 / seconds);
    std::printf("  clock lag          median %lld ms, worst %lld ms after the second (target within 20)\n",
                static_cast<long long>(median), static_cast<long long>(worst));
}
