// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QObject;

namespace eyedropper {

/// Whether a colour can be taken from the screen here, and if not, why (in Swedish).
struct Availability
{
    bool available = false;
    QString why;
};

/// Asks whether a colour can be taken from the screen here, never waiting: on X11 whether
/// the screen's pixels can be read, in a Wayland session whether the desktop portal offers
/// PickColor (its Screenshot interface at version 2 or later), which the session bus can
/// take a while to answer. The answer comes at once where it is known, else later, on the
/// user-interface thread, and not at all once the context is gone. A yes is kept for the
/// run; a no is asked again next time, for a portal may start later.
void Ask(QObject* context, std::function<void(const Availability&)> answered);

/// The reason shown while the portal has not answered yet.
QString CheckingText();

/// What a pick reports, each at most once but for previews, on the user-interface thread.
struct Callbacks
{
    std::function<void(colour::ColourValue)> preview;  // the colour under the pointer, while picking
    std::function<void(colour::ColourValue)> taken;
    std::function<void()> cancelled;
    std::function<void(const QString&)> failed;  // a short Swedish note
    std::function<void(const QString&)> told;  // a note while the pick goes on; may be unset
};

/// Runs a callback from a copy of it: a report may end the pick, and its callbacks with it.
template <class Callback, class... Arguments>
void Report(const Callback& callback, Arguments&&... arguments)
{
    const Callback copy = callback;
    copy(std::forward<Arguments>(arguments)...);
}

/// A pick under way; destroying it ends it as cancelled, without calling back.
class Pick
{
public:
    virtual ~Pick() = default;

    /// Whether the desktop runs it for now (its picker, or a picture of the screen that it is
    /// asked for), whose keys Kromalo never sees and whose answer may never come: a new pick
    /// then replaces it, and Esc in a window ends it.
    virtual bool RunByDesktop() const { return false; }
};

/// Starts picking in the way the session allows, once Ask() has found it available.
std::unique_ptr<Pick> Start(Callbacks callbacks);

}  // namespace eyedropper
