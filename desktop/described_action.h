// SPDX-License-Identifier: MIT
#pragma once

class QAction;
class QString;

namespace desktop {

/// Gives a menu command a description that screen readers read with its name, such as why
/// it is greyed; an empty text takes it away. Qt's own menu items carry none.
void SetAccessibleDescription(QAction* action, const QString& description);

}  // namespace desktop
