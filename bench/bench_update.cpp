// SPDX-License-Identifier: MIT
// The bar update on the plain model, and one bar event on the real main window: the handler
// alone, and with the window repainted; and a megabyte pasted into the main window's code
// field, the paste with its layout and the field painted again, for plain letters and for
// combining marks on one letter, which the text's shaping made the slowest.
#include "about_window/about_window.h"
#include "colour/colour_bar_update.h"
#include "frame/text_field.h"
#include "main_window/main_window.h"
#include "plain_main_fields.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <benchmark/benchmark.h>

namespace {

void UpdateOnPlainModel(benchmark::State& state)
{
    const auto bar = static_cast<colour::Bar>(state.range(0));
    colour::PlainMainFields form;
    form.fields = {"0", "0", "0", "00", "00", "00", "00 00 00"};
    colour::Channel value = 0;
    for (auto _ : state) {
        form[bar] = value;
        colour::UpdateBar(form, bar);
        value = static_cast<colour::Channel>((value + 1) % 256);
        benchmark::DoNotOptimize(form.swatch);
    }
}
BENCHMARK(UpdateOnPlainModel)->Arg(0)->Arg(1)->Arg(2)->ArgName("bar");

class ShownMainWindow
{
public:
    ShownMainWindow()
        : window_(new MainWindow(aboutWindow_))
    {
        window_->Show();
        QApplication::processEvents();
    }
    ~ShownMainWindow() { delete window_; }

    QScrollBar* Bar(int channel) const
    {
        static constexpr const char* names[] = {"redBar", "greenBar", "blueBar"};
        return window_->findChild<QScrollBar*>(QString::fromLatin1(names[channel]));
    }

private:
    frame::WindowReference<AboutWindow> aboutWindow_;
    MainWindow* window_;
};

void BarEventOnWidgets(benchmark::State& state)
{
    ShownMainWindow window;
    QScrollBar* bar = window.Bar(static_cast<int>(state.range(0)));
    const bool painted = state.range(1) != 0;
    int value = 0;
    for (auto _ : state) {
        value = value % 255 + 1;
        bar->setValue(value);
        if (painted)
            QApplication::processEvents();
    }
}
BENCHMARK(BarEventOnWidgets)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"bar", "painted"});

void Send(QWidget* to, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

// A drag of the green thumb back and forth: 1000 pointer moves, each handled and the window
// painted before the next, as a pointer reporting every millisecond needs. "scrolls" counts
// the bar updates that ran: one for every move that changes the value (at the turns a move
// can land on the value it left).
void DragOf1000Moves(benchmark::State& state)
{
    ShownMainWindow window;
    QScrollBar* bar = window.Bar(1);
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.maximum = 255;
    option.pageStep = 1;
    const QPoint thumb
        = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar).center();
    long scrolls = 0;
    QObject::connect(bar, &QScrollBar::valueChanged, [&scrolls] { ++scrolls; });
    for (auto _ : state) {
        bar->setValue(0);
        scrolls = 0;
        Send(bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton);
        for (int move = 1; move <= 1000; ++move) {
            const int step = move % 300 < 150 ? move % 150 : 150 - move % 150;  // there and back
            Send(bar, QEvent::MouseMove, thumb + QPoint(step, 0), Qt::LeftButton);
            QApplication::processEvents();
        }
        Send(bar, QEvent::MouseButtonRelease, thumb, Qt::NoButton);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    state.counters["scrolls"] = static_cast<double>(scrolls);
}
BENCHMARK(DragOf1000Moves)->Unit(benchmark::kMillisecond);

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
        field->clear();
        timer.start();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(field, &paste);
        pastes += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        timer.start();
        field->repaint();
        paints += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["paste_ms"] = pastes / iterations;
    state.counters["paint_ms"] = paints / iterations;
    state.counters["answers_ms"] = (pastes + paints) / iterations;
    state.counters["target_ms"] = 500;
    delete window;
}
BENCHMARK_CAPTURE(PasteAMegabyte, letters, QStringLiteral("F"), u'x')->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteAMegabyte, latin_marks, QStringLiteral("F"), QChar(0x0301))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PasteAMegabyte, arabic_marks, QString(QChar(0x0628)), QChar(0x064E))
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The offscreen platform says at every window that it cannot pass on size hints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
