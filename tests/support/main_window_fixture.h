// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"

#include "about_window/form4.h"
#include "main_window/form1.h"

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
        form_ = new Form1(form4_);
        form_->Show();
        form_->activateWindow();  // on a real X server, where the pointer may rest elsewhere
        return QTest::qWaitForWindowActive(form_);
    }

    /// Whether it closed and was deleted.
    bool Close()
    {
        if (form_)
            form_->close();
        return QTest::qWaitFor([this] { return form_.isNull(); });
    }

    Form1* Form() const { return form_; }
    frame::WindowReference<Form4>& About() { return form4_; }
    QString Configuration() const { return configuration_.path(); }

    template <class T>
    T* Control(const char* name) const
    {
        return ::Control<T>(form_.data(), name);
    }
    template <class T>
    T* Control(const QString& name) const
    {
        return ::Control<T>(form_.data(), name);
    }

    /// The bar of channel 0, 1 or 2 (red, green, blue).
    QScrollBar* Bar(int index) const { return Control<QScrollBar>(QStringLiteral("HScroll%1").arg(index + 1)); }
    QList<int> Bars() const { return {Bar(0)->value(), Bar(1)->value(), Bar(2)->value()}; }
    void SetBars(int red, int green, int blue) const
    {
        Bar(0)->setValue(red);
        Bar(1)->setValue(green);
        Bar(2)->setValue(blue);
    }

    /// Field TextN's text, N from 1 to 7.
    QLineEdit* Field(int number) const { return Control<QLineEdit>(QStringLiteral("Text%1").arg(number)); }
    QString Text(int number) const { return Field(number)->text(); }

    QLabel* Swatch() const { return Control<QLabel>("Kromalo"); }
    /// The colour the swatch is painted in now.
    QColor SwatchColour() const { return Swatch()->palette().color(Swatch()->backgroundRole()); }

private:
    QTemporaryDir configuration_;
    frame::WindowReference<Form4> form4_;
    QPointer<Form1> form_;
};
