// SPDX-License-Identifier: MIT
#pragma once

#include "controls.h"

#include <QMainWindow>

namespace frame {

/// A window's own settings: its title, background, where its client area stands, its icon.
struct FormSpec
{
    QStringView title;
    ColourValue back = colours::PaleYellow;
    TwipsRect clientArea;
    QStringView icon;  // a folder of its pictures among the executable's resources
};

/// A window of the program, loaded (built from its layout table) when constructed and
/// unloaded (closed and deleted) by Unload or its close box.
class Form : public QMainWindow
{
    Q_OBJECT

public:
    Form(const FormSpec& spec, std::span<const ControlSpec> controls);

    /// Shows the window non-modally with its client area at its place.
    void Show();
    void Unload();

    /// The control that the layout table names; it exists for the window's whole life.
    template <class Control>
    Control* Find(QStringView name) const
    {
        auto* control = centralWidget()->findChild<Control*>(name.toString());
        Q_ASSERT(control);
        return control;
    }

private:
    TwipsRect clientArea_;
};

}  // namespace frame
