// SPDX-License-Identifier: MIT
#include "field_entry.h"

#include "code_reading.h"

#include "colour/colour_exchange.h"
#include "desktop/note.h"
#include "frame/events.h"

#include <QAbstractSlider>
#include <QLineEdit>

namespace {

// The note's text depends only on the base, so every refusal in a field says the same thing,
// whatever was typed.
QString Takes(ChannelBase base)
{
    return base == ChannelBase::Decimal ? QStringLiteral("Skriv ett tal från 0 till 255.")
                                        : QStringLiteral("Skriv en eller två hexadecimala siffror, 00 till FF.");
}

void EnterChannel(QLineEdit* field, QAbstractSlider* bar, ChannelBase base)
{
    const std::string typed = field->text().toStdString();
    // Each base has its own reader. Per the tests, the decimal reader takes " 200 " and the hex
    // reader takes one or two digits in either case.
    const auto channel = base == ChannelBase::Decimal ? colour::DecimalChannel(typed) : colour::HexChannel(typed);
    if (!channel) {
        // On refusal the field keeps its text as typed, so it can be corrected, and the bar does
        // not move.
        desktop::ShowNote(field, Takes(base));
        return;
    }
    // Only the bar is moved. The field's own text is rewritten by the bar's update, as hex "f"
    // comes back as "0F" in the tests.
    frame::MoveBar(bar, *channel);
}

void EnterCode(QLineEdit* field, colour::ColourExchange& exchange)
{
    // ReadCode has already shown any refusal or remark, so an empty result needs nothing more
    // here. A colour goes to the exchange, which moves the bars.
    if (const auto colour = ReadCode(field, field->text(), CodeSource::Typed))
        exchange.Take(*colour);
}

}  // namespace

void AddChannelEntry(QLineEdit* field, QAbstractSlider* bar, ChannelBase base)
{
    // The field is the connection's context, so the connection ends with the field. QLineEdit
    // emits returnPressed for the keypad's Enter as well as Return.
    QObject::connect(field, &QLineEdit::returnPressed, field,
                     [field, bar, base] { frame::RunHandler([&] { EnterChannel(field, bar, base); }); });
}

void AddCodeEntry(QLineEdit* codeField, colour::ColourExchange& exchange)
{
    // The exchange is captured by reference, so it must outlive the code field.
    QObject::connect(codeField, &QLineEdit::returnPressed, codeField,
                     [codeField, &exchange] { frame::RunHandler([&] { EnterCode(codeField, exchange); }); });
}
