// SPDX-License-Identifier: MIT
#pragma once

namespace desktop {

/// Stands in front of Qt's AT-SPI adaptor, which reads the arguments it expects without
/// checking what a call carries, so that no call from a screen reader or any other client
/// on the accessibility bus can crash the program, freeze it or go unanswered. A call goes
/// through only where the called object implements its interface, declares its member and
/// its property, and the call's signature is the one declared; offsets and ranges of text
/// are held to the object's text, an insertion to what leaves a field at most
/// mostCharactersOfAField characters, and the word, sentence or line at an offset is found
/// by the guard itself. Every other call is answered with an error at once. Takes effect
/// whenever accessibility is turned on.
void GuardAccessibilityBus(int mostCharactersOfAField);

}  // namespace desktop
