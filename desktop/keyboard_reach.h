// SPDX-License-Identifier: MIT
#pragma once

class QLabel;
class QWidget;

namespace desktop {

/// Shift+F10 in the window opens the context menu of the control with the focus, as the
/// Menu key does, which many laptops lack.
void AddContextMenuKey(QWidget* window);

/// The label takes the focus by Tab and shows it with a dotted frame, so that its context
/// menu can be reached from the keyboard.
void TakeFocusByTab(QLabel* label);

}  // namespace desktop
