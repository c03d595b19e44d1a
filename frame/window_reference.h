// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

namespace frame {

/// The program-wide reference to a window that exists at most once. It lives for the whole
/// run; the window itself is loaded on request and is gone once the user closes it.
template <class Window>
class WindowReference
{
public:
    /// Loads the window if it is not loaded, with its layout's texts and place, and shows it.
    /// A loaded window is only restored and brought to the front, keeping what was typed into it.
    void Show()
    {
        if (!window_) {
            window_ = new Window;
            window_->Show();
        }
        window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
        window_->raise();
        window_->activateWindow();
    }

    /// The loaded window, or null.
    Window* Loaded() const { return window_; }

private:
    QPointer<Window> window_;
};

}  // namespace frame
