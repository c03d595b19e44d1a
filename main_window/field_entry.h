// SPDX-License-Identifier: MIT
#pragma once

class ColourExchange;

namespace frame {
class Form;
}

/// Enter in a field moves the bars to what was typed: a decimal field's number or a hex
/// field's digits move that field's bar, a colour code in the code field moves all three.
/// Anything else changes nothing: a note by the field says what it takes, and the typed
/// text stays to be corrected. Without Enter, typing sets nothing off.
void AddFieldEntry(const frame::Form& form, ColourExchange& exchange);
