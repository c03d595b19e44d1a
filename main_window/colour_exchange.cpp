// SPDX-License-Identifier: MIT
#include "colour_exchange.h"

#include "form1_fields.h"

#include "frame/events.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

ColourExchange::ColourExchange(const Form1Fields& fields, const std::array<QScrollBar*, 3>& bars)
    : fields_(fields)
    , bars_(bars)
{
}

colour::ColourValue ColourExchange::Shown() const
{
    // The colour is read back from the fields object rather than from the bars, so it is whatever
    // the fields last composed.
    return fields_.Composed();
}

void ColourExchange::Copy(colour::ColourForm form)
{
    const colour::ColourValue colour = Shown();
    QGuiApplication::clipboard()->setText(QString::fromStdString(colour::FormText(form, colour)));
    // A copied colour is remembered only after it is on the clipboard.
    Remember(colour);
}

void ColourExchange::MoveBarsTo(colour::ColourValue colour)
{
    const auto components = colour::Components(colour);
    // Components gives one value per bar in the bars' order. Each bar is moved on its own, one
    // after another.
    for (std::size_t i = 0; i < bars_.size(); ++i)
        frame::MoveBar(bars_[i], components[i]);
}

void ColourExchange::Take(colour::ColourValue colour)
{
    MoveBarsTo(colour);
    Remember(colour);
}
