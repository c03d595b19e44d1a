// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace eyedropper {

/// Whether a colour can be taken from the screen here, and if not, why (in Swedish).
struct Availability
{
    bool available = false;
    QString why;
};

/// Asks once, when first needed: on X11 the screen can be read; in a Wayland session the
/// desktop portal must offer PickColor (its Screenshot interface at version 2 or later),
/// which the session bus can take a while to deny.
Availability Check();

/// What a pick reports, each at most once but for previews, on the user-interface thread.
struct Callbacks
{
    std::function<void(colour::ColourValue)> preview;  // the colour under the pointer, while picking
    std::function<void(colour::ColourValue)> taken;
    std::function<void()> cancelled;
    std::function<void(const QString&)> failed;  // a short Swedish note
};

/// A pick under way; destroying it ends it as cancelled, without calling back.
class Pick
{
public:
    virtual ~Pick() = default;
};

/// Starts picking in the way the session allows. Check() must have found it available.
std::unique_ptr<Pick> Start(Callbacks callbacks);

}  // namespace eyedropper
