// SPDX-License-Identifier: MIT
#include "clock.h"

#include <QFontMetricsF>
#include <QLabel>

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

// Small enough for any clock text in a clock-sized label; reached only by a stranger one.
constexpr qreal kSmallestPoints = 5;
constexpr qreal kPointStep = 0.25;

}  // namespace

QTime CurrentTime()
{
    return QTime::currentTime();
}

QString ClockText(QTime time, const QLocale& locale)
{
    return locale.toString(time, WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

OneLineCaption::OneLineCaption(QLabel* label)
    : label_(label)
    , font_(label->font())
{
}

void OneLineCaption::Set(const QString& text)
{
    const qreal room = label_->contentsRect().width() - 2 * label_->margin();
    QFont font = font_;
    while (QFontMetricsF(font).horizontalAdvance(text) > room && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - kPointStep);
    if (font != label_->font())
        label_->setFont(font);
    label_->setText(text);
}

}  // namespace frame
