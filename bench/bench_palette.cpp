// SPDX-License-Identifier: MIT
// The palette window opened by Ctrl+L's command over a palette of 500 colours, from the
// command to its first paint, the first time in a run (its file read then) and again; and
// the contrast grid of 30 colours, from its button to its first paint.
#include "about_window/about_window.h"
#include "main_window/main_window.h"
#include "palette/palette_store.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

QWidget* Shown(QStringView name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

// From the action to the window's first paint, in milliseconds.
double Open(const std::function<void()>& act, QStringView name)
{
    QElapsedTimer opening;
    opening.start();
    act();
    QWidget* window = Shown(name);
    if (!window || !QTest::qWaitForWindowExposed(window))
        return -1;
    QApplication::processEvents();  // its first paint
    return static_cast<double>(opening.nsecsElapsed()) / 1e6;
}

bool WritePalette(int colours)
{
    QDir().mkpath(QFileInfo(palette::PaletteStore::File()).path());
    QFile file(palette::PaletteStore::File());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int index = 0; index < colours; ++index)
        file.write(
            QStringLiteral("#%1\tfärg-%2\n").arg(index * 33331 % 0x1000000, 6, 16, QChar(u'0')).arg(index).toUtf8());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QApplication application(argc, argv);
    if (!WritePalette(500))
        return 1;
    frame::WindowReference<AboutWindow> aboutWindow;
    auto* form = new MainWindow(aboutWindow);
    form->Show();
    if (!QTest::qWaitForWindowExposed(form))
        return 1;
    QAction* command = form->findChild<QAction*>(QStringLiteral("Palett"));
    const auto open = [command] { command->trigger(); };
    std::printf("palette window of 500 colours, first opening: %.1f ms (target within 50)\n", Open(open, u"Palett"));
    double total = 0;
    constexpr int kAgain = 10;
    for (int i = 0; i < kAgain; ++i) {
        Shown(u"Palett")->close();
        QApplication::processEvents();
        total += Open(open, u"Palett");
    }
    std::printf("palette window of 500 colours, opened again: %.1f ms on average\n", total / kAgain);
    Shown(u"Palett")->close();
    QApplication::processEvents();
    if (!WritePalette(30))
        return 1;
    Open(open, u"Palett");
    auto* grid = Shown(u"Palett")->findChild<QPushButton*>(QStringLiteral("Kontrastrutnät"));
    std::printf("contrast grid of 30 colours: %.1f ms (target within 50)\n",
                Open([grid] { grid->click(); }, u"Kontrastrutnät"));
    delete form;
}
