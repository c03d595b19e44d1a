// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace frame {

/// The time of day from the system clock.
QTime CurrentTime();

/// The time in the locale's own format with hours, minutes and seconds, and no time zone.
QString ClockText(QTime time, const QLocale& locale = QLocale());

}  // namespace frame
