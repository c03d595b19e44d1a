// SPDX-License-Identifier: MIT
#include "form1_fields.h"

#include "swatch_description.h"

#include "frame/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

// Finds each control by its layout name; the field array's order is the order that colour::Field
// indexes, so Text1 to Text7 must stay in that order.
Form1Fields::Form1Fields(const frame::Form& form)
    : bars_{form.Find<QScrollBar>(u"HScroll1"), form.Find<QScrollBar>(u"HScroll2"), form.Find<QScrollBar>(u"HScroll3")}
    , fields_{form.Find<QLineEdit>(u"Text1"), form.Find<QLineEdit>(u"Text2"), form.Find<QLineEdit>(u"Text3"),
              form.Find<QLineEdit>(u"Text4"), form.Find<QLineEdit>(u"Text5"), form.Find<QLineEdit>(u"Text6"),
              form.Find<QLineEdit>(u"Text7")}
    , swatch_(form.Find<QLabel>(u"Kromalo"))
{
    // Until the first bar update, the swatch is described as white.
    DescribeSwatch(swatch_, frame::colours::White);
}

colour::Channel Form1Fields::BarValue(colour::Bar bar)
{
    // The bar's range is 0 to 255, so its value always fits.
    return static_cast<colour::Channel>(bars_[static_cast<std::size_t>(bar)]->value());
}

std::string Form1Fields::FieldText(colour::Field field)
{
    // Qt's toStdString gives the field's text as UTF-8.
    return fields_[static_cast<std::size_t>(field)]->text().toStdString();
}

void Form1Fields::SetFieldText(colour::Field field, std::string_view text)
{
    // The view's length is passed explicitly, so the text need not end in a null character.
    fields_[static_cast<std::size_t>(field)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1Fields::SetSwatchColour(colour::ColourValue colour)
{
    frame::SetBackColour(swatch_, colour);
    // The colour is stored between painting and describing, so that it is what the exchange later
    // reads as shown.
    composed_ = colour;
    DescribeSwatch(swatch_, colour);
}
