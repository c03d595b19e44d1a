// SPDX-License-Identifier: MIT
#include "clock.h"

namespace frame {

namespace {

// The locale's long time format is the one with seconds, but it ends or starts with the
// time zone ("HH:mm:ss t"); its unquoted t letters are dropped with the blank beside them.
QString WithoutTimeZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        kept += c;
    }
    return kept.trimmed().replace(QStringLiteral("  "), QStringLiteral(" "));
}

}  // namespace

QTime CurrentTime()
{
    return QTime::currentTime();
}

QString ClockText(QTime time, const QLocale& locale)
{
    return locale.toString(time, WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

}  // namespace frame
