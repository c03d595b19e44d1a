// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QLocale>
#include <QString>
#include <QTime>

class QLabel;

namespace frame {

/// The time of day from the system clock.
QTime CurrentTime();

/// The time in the locale's own format with hours, minutes and seconds, and no time zone.
QString ClockText(QTime time, const QLocale& locale = QLocale());

/// A label's caption kept whole on one line: where a text is wider than the label, such as
/// a time with its AM/PM mark, the label's font is reduced only as far as that text needs.
class OneLineCaption
{
public:
    explicit OneLineCaption(QLabel* label);

    void Set(const QString& text);

private:
    QLabel* label_;
    QFont font_;
};

}  // namespace frame
