// SPDX-License-Identifier: MIT
// A megabyte pasted into the main window's code field: the paste with its layout, and the
// field painted again, for plain letters and for combining marks on one letter, which the
// text's shaping made the slowest.
#include "about_window/about_window.h"
#include "frame/text_field.h"
#include "main_window/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// Builds a main window for each benchmark. It fills the clipboard with base followed by repeated
// characters, so the pasted text is exactly kMostCharacters long.
void PasteAMegabyte(benchmark::State& state, QString base, QChar repeated)
{
    frame::WindowReference<AboutWindow> aboutWindow;
    auto* window = new MainWindow(aboutWindow);
    window->Show();
    auto* field = window->findChild<frame::TextField*>(QStringLiteral("codeField"));
    field->setFocus();
    QApplication::processEvents();
    QApplication::clipboard()->setText(base + QString(frame::TextField::kMostCharacters - base.size(), repeated));
    QElapsedTimer timer;
    double pastes = 0;
    double paints = 0;
    for (auto _ : state) {
        // The field is cleared before the timer starts, so emptying it is not counted.
        field->clear();
        timer.start();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        // sendEvent delivers the Ctrl+V press synchronously, so the paste is handled before
        // nsecsElapsed is read.
        QApplication::sendEvent(field, &paste);
        pastes += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        timer.start();
        // repaint paints at once, unlike update, which only schedules a paint, so the timer covers
        // the whole paint.
        field->repaint();
        paints += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["paste_ms"] = pastes / iterations;
    state.counters["paint_ms"] = paints / iterations;
    // Each counter is averaged per iteration; target_ms is only printed alongside the results.
    state.counters["answers_ms"] = (pastes + paints) / iterations;
    state.counters["target_ms"] = 500;
    delete window;
}
BENCHMARK_CAPTURE(PasteAMegabyte, letters, QStringLiteral("F"), u'x')->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteAMegabyte, latin_marks, QStringLiteral("F"), QChar(0x0301))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
// Arabic beh followed by fathas, the combining case in a right-to-left script.
BENCHMARK_CAPTURE(PasteAMegabyte, arabic_marks, QString(QChar(0x0628)), QChar(0x064E))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // This is set before QApplication is created so Qt runs offscreen. Qt's messages are silenced
    // so they do not mix with the report.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Qt sees only the program name, which leaves every flag to benchmark::Initialize. qtArgc
    // lives as long as the application does.
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
