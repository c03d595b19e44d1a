// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QLabel>

/// The program's window of that name shown now, or null: "Anteckning", the note by a
/// control, or "Förstoring", the eyedropper's magnifier.
inline QWidget* ShownWindow(QStringView name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

inline QLabel* ShownNote()
{
    return qobject_cast<QLabel*>(ShownWindow(u"Anteckning"));
}

inline QWidget* ShownMagnifier()
{
    return ShownWindow(u"Förstoring");
}
