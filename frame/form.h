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

/// Where a window of that place and size stands whole on the available area of its screen,
/// moved the least distance.
QRect OnScreen(const QRect& window);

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

protected:
    /// The controls that the layout table made; they live as long as the window.
    const BuiltControls& Controls() const { return controls_; }

private:
    TwipsRect clientArea_;
    BuiltControls controls_;
};

}  // namespace frame
