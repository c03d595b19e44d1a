// SPDX-License-Identifier: MIT
#include "field_entry.h"

#include "colour_exchange.h"

#include "frame/events.h"
#include "frame/form.h"
#include "frame/note.h"

#include <QLineEdit>
#include <QScrollBar>

#include <optional>

namespace {

using ChannelOf = std::optional<colour::Channel> (*)(std::string_view);

// A field of one channel: its bar, how its text reads, and what it takes.
struct ChannelField
{
    // The field's and the bar's object names, as the form finds them.
    const char16_t* field;
    const char16_t* bar;
    // Reads the field's whole text; an empty optional means the text is not a channel value in
    // that field's base.
    ChannelOf read;
    // The note shown by the field when reading fails.
    const char16_t* takes;
};

// clang-format off
constexpr ChannelField kChannelFields[] = {
    {u"Text1", u"HScroll1", colour::DecimalChannel, u"Skriv ett tal från 0 till 255."},
    {u"Text2", u"HScroll2", colour::DecimalChannel, u"Skriv ett tal från 0 till 255."},
    {u"Text3", u"HScroll3", colour::DecimalChannel, u"Skriv ett tal från 0 till 255."},
    {u"Text4", u"HScroll1", colour::HexChannel, u"Skriv en eller två hexadecimala siffror, 00 till FF."},
    {u"Text5", u"HScroll2", colour::HexChannel, u"Skriv en eller två hexadecimala siffror, 00 till FF."},
    {u"Text6", u"HScroll3", colour::HexChannel, u"Skriv en eller två hexadecimala siffror, 00 till FF."},
};
// clang-format on

const QString kCodeTakes = QStringLiteral("Skriv en färgkod, som FF8000, #ff8000, #f80 eller FF 80 00.");

// spec.read sets the base. Text1 to Text3 read decimal and Text4 to Text6 read hex, each onto the
// bar of its colour. For example, "80" entered in Text5 moves HScroll2.
void EnterChannel(QLineEdit* field, QScrollBar* bar, const ChannelField& spec, ColourExchange& exchange)
{
    const auto channel = spec.read(field->text().toStdString());
    // On failure only the note appears. The bar, the other fields and the recent colours are left
    // alone.
    if (!channel) {
        frame::ShowNote(field, QString::fromUtf16(spec.takes));
        return;
    }
    // Only this field's bar moves; the other two channels keep their values.
    frame::MoveBar(bar, *channel);
    // The colour is remembered after the move, so the one kept includes the new channel.
    exchange.Remember(exchange.Shown());
}

void EnterCode(QLineEdit* field, ColourExchange& exchange)
{
    // The code field reads all three channels at once. A code that cannot be read shows
    // kCodeTakes.
    const auto channels = colour::ChannelsFromCode(field->text().toStdString());
    if (!channels) {
        frame::ShowNote(field, kCodeTakes);
        return;
    }
    // Take moves all three bars and remembers the colour, as a pasted code does.
    exchange.Take(colour::ColourOf(*channels));
}

}  // namespace

void AddFieldEntry(const frame::Form& form, ColourExchange& exchange)
{
    // Each bar is served by two rows: a decimal field and a hex field.
    for (const ChannelField& spec : kChannelFields) {
        auto* field = form.Find<QLineEdit>(spec.field);
        auto* bar = form.Find<QScrollBar>(spec.bar);
        // spec is captured by reference, which holds because kChannelFields is a table that lasts
        // the whole run. exchange must outlive the fields.
        QObject::connect(field, &QLineEdit::returnPressed, field, [field, bar, &spec, &exchange] {
            frame::Raise([&] { EnterChannel(field, bar, spec, exchange); });
        });
    }
    // Text7, the code field, is handled apart because it sets all three bars instead of one.
    auto* code = form.Find<QLineEdit>(u"Text7");
    QObject::connect(code, &QLineEdit::returnPressed, code,
                     [code, &exchange] { frame::Raise([&] { EnterCode(code, exchange); }); });
}
