// SPDX-License-Identifier: MIT
#pragma once

class QAbstractSlider;
class QLineEdit;

namespace colour {
class ColourExchange;
}

/// How a channel field writes its channel.
enum class ChannelBase { Decimal, Hex };

/// Enter in a channel field moves its bar to what was typed: a decimal field's number or a
/// hex field's digits. Anything else changes nothing: a note by the field says what it
/// takes, and the typed text stays to be corrected. Without Enter, typing sets nothing off.
/// A colour on its way is not kept among the recent colours.
void AddChannelEntry(QLineEdit* field, QAbstractSlider* bar, ChannelBase base);

/// Enter in the code field moves all three bars to the colour typed there, in any form a
/// style sheet writes, and keeps it among the recent colours; or leaves a note as a channel
/// field does.
void AddCodeEntry(QLineEdit* codeField, colour::ColourExchange& exchange);
