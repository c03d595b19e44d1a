// SPDX-License-Identifier: MIT
#pragma once

namespace frame {

/// Keeps calls from screen readers and other accessibility clients that carry fewer
/// arguments than their method takes away from Qt's AT-SPI adaptor, which reads the
/// arguments it expects without counting them: a property listing, or SetCurrentValue
/// called as a method, would otherwise crash the program. Such calls are answered with an
/// error. Takes effect whenever accessibility is turned on.
void GuardAccessibilityBus();

}  // namespace frame
