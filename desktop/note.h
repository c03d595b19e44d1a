// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

namespace desktop {

/// Shows a short note by the control, such as why a typed or pasted text was refused, for
/// about three seconds or until the next key or click, which goes through it to whatever it
/// covers. It is shown once the event that asked for it is done, so that a menu closing
/// after its command does not take it along, whole on the control's screen, and a screen
/// reader reads it as an alert as it appears.
void ShowNote(QWidget* control, const QString& text);

}  // namespace desktop
