// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QList>
#include <QScrollBar>

/// The main window's bars and swatch as the tests look at them.
inline QScrollBar* BarOf(const QWidget* form, int index)
{
    return form->findChild<QScrollBar*>(QStringLiteral("HScroll%1").arg(index + 1));
}

inline QList<int> BarsOf(const QWidget* form)
{
    return {BarOf(form, 0)->value(), BarOf(form, 1)->value(), BarOf(form, 2)->value()};
}

inline void SetBars(const QWidget* form, int red, int green, int blue)
{
    BarOf(form, 0)->setValue(red);
    BarOf(form, 1)->setValue(green);
    BarOf(form, 2)->setValue(blue);
}

/// The colour the swatch is painted in now.
inline QColor SwatchOf(const QWidget* form)
{
    const auto* swatch = form->findChild<QLabel*>(QStringLiteral("Kromalo"));
    return swatch->palette().color(swatch->backgroundRole());
}
