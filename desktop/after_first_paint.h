// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QWidget;

namespace desktop {

/// Runs work once, soon after the window has been painted for the first time, or any
/// window if none is named: for what a window needs but nothing on the screen waits for.
void AfterFirstPaint(QWidget* window, std::function<void()> work);

}  // namespace desktop
