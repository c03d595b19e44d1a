// SPDX-License-Identifier: MIT
#pragma once

#include "main_fields.h"

namespace colour {

/// What every Change or Scroll of a bar runs: the bar's decimal and hex fields, the code
/// field and the swatch follow the bar's position.
void UpdateBar(MainFields& form, Bar bar);

}  // namespace colour
