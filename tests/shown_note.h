// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QLabel>

/// The note that the program shows now by a control, or null.
inline QLabel* ShownNote()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == u"Anteckning" && window->isVisible())
            return qobject_cast<QLabel*>(window);
    return nullptr;
}
