// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"

#include "about_window/about_window.h"
#include "colour/main_fields.h"
#include "main_window/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

/// The main window as the tests open it, with an about window reference of its own and a
/// configuration folder that no other test shares: opened shown and active, closed and
/// gone after each test.
class MainWindowFixture
{
public:
    MainWindowFixture() { qputenv("XDG_CONFIG_HOME", configuration_.path().toLocal8Bit()); }

    /// Whether it opened and became the active window.
    bool Open()
    {
        window_ = new MainWindow(aboutWindow_);
        window_->Show();
        window_->activateWindow();  // on a real X server, where the pointer may rest elsewhere
        return QTest::qWaitForWindowActive(window_);
    }

    /// Whether it closed and was deleted.
    bool Close()
    {
        if (window_)
            window_->close();
        return QTest::qWaitFor([this] { return window_.isNull(); });
    }

    MainWindow* Window() const { return window_; }
    frame::WindowReference<AboutWindow>& About() { return aboutWindow_; }
    QString Configuration() const { return configuration_.path(); }

    template <class T>
    T* Control(const char* name) const
    {
        return ::Control<T>(window_.data(), name);
    }
    template <class T>
    T* Control(const QString& name) const
    {
        return ::Control<T>(window_.data(), name);
    }

    /// The bar of channel 0, 1 or 2 (red, green, blue).
    QScrollBar* Bar(int channel) const
    {
        static constexpr const char* names[] = {"redBar", "greenBar", "blueBar"};
        return Control<QScrollBar>(names[channel]);
    }
    QList<int> Bars() const { return {Bar(0)->value(), Bar(1)->value(), Bar(2)->value()}; }
    void SetBars(int red, int green, int blue) const
    {
        Bar(0)->setValue(red);
        Bar(1)->setValue(green);
        Bar(2)->setValue(blue);
    }

    QLineEdit* Field(colour::Field field) const
    {
        static constexpr const char* names[] = {"redDecimalField", "greenDecimalField", "blueDecimalField",
                                                "redHexField",     "greenHexField",     "blueHexField",
                                                "codeField"};
        return Control<QLineEdit>(names[static_cast<int>(field)]);
    }
    QString Text(colour::Field field) const { return Field(field)->text(); }

    QLabel* Swatch() const { return Control<QLabel>("swatch"); }
    /// The colour the swatch is painted in now.
    QColor SwatchColour() const { return Swatch()->palette().color(Swatch()->backgroundRole()); }

private:
    QTemporaryDir configuration_;
    frame::WindowReference<AboutWindow> aboutWindow_;
    QPointer<MainWindow> window_;
};
