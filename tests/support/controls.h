// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>

/// The control of that object name and kind in the window, as a screen reader would find it
/// by its name; one that the window lacks ends the test at once, naming it.
template <class T>
T* Control(const QObject* window, const QString& name)
{
    auto* control = window->findChild<T*>(name);
    if (!control)
        qFatal("no control %s of the kind asked for", qUtf8Printable(name));
    return control;
}

template <class T>
T* Control(const QObject* window, const char* name)
{
    return Control<T>(window, QString::fromUtf8(name));
}
