// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QAction;

namespace frame {

class FormsTimer;

using Handler = std::function<void()>;

/// Runs a handler. An error that escapes it is reported on stderr and in a message box,
/// and ends the program with a failure status.
void RunHandler(const Handler& handler);

/// A button pressed or a menu command chosen.
void OnClick(QAbstractButton* button, Handler handler);
void OnClick(QAction* command, Handler handler);

/// After the bar has moved: an arrow, a trough click, a key, or the release of the thumb.
void OnChange(QAbstractSlider* bar, Handler handler);

/// While the thumb is dragged, at every move.
void OnScroll(QAbstractSlider* bar, Handler handler);

void OnTimer(FormsTimer* timer, Handler handler);

/// Moves the bar as the user would. A bar that already stands there raises its Change all
/// the same, so that its fields are written afresh.
void MoveBar(QAbstractSlider* bar, int value);

}  // namespace frame
