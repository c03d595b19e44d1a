// SPDX-License-Identifier: MIT
#pragma once

#include "eyedropper.h"
#include "magnifier.h"
#include "patch.h"

#include <QPoint>

#include <optional>

namespace eyedropper {

/// A device pixel of one of the outputs (X11's screen is one output).
struct Place
{
    int output = 0;
    QPoint device;

    bool operator==(const Place&) const = default;
};

/// What a pick is asked by the keys, however its keys reach it.
enum class PickKey {
    Take,
    Cancel,
    Freeze,
    Larger,
    Smaller,
    Left,
    Right,
    Up,
    Down,
};

/// The note for a screen whose pixels could not be read.
QString UnreadableText();

/// Where a pick's pixels come from and where it shows them: the screen itself on X11, a
/// picture of each output in a Wayland session.
class PixelSource
{
public:
    virtual ~PixelSource() = default;

    /// The device pixels around the place, with their doubt over the square of that side at
    /// the centre; none where the screen cannot be read.
    virtual std::optional<Patch> Around(const Place& place, int side) const = 0;

    /// A key's step from the place: the new place where it is known at once; none where the
    /// pointer is moved and its move tells where.
    virtual std::optional<Place> Stepped(const Place& place, QPoint step) = 0;

    /// Before the magnifier shows the place, which the keys may have moved away from the
    /// pointer.
    virtual void Showing(const Place& /*place*/, bool /*awayFromPointer*/, Magnifier& /*magnifier*/) { }

    /// F: holds the screen still or lets it go, where the screen is live.
    virtual void ToggleFreeze() { }

    /// The pick is over: whatever it holds or shows is let go, before it reports.
    virtual void Ended() = 0;
};

/// One pick over a source of pixels, whatever the desktop: the pointer's place, or the
/// keys', is shown by the magnifier and previewed, the mean over the averaged square taken
/// by a click or Enter; the arrow keys step a device pixel, ten with Shift; + and − or the
/// wheel choose the square; Esc cancels. Nothing is shown or taken before the pointer's
/// place is known, and a late report of where the pointer already was does not undo the
/// keys' steps.
class PickSession
{
public:
    PickSession(PixelSource& source, Callbacks callbacks);

    Magnifier& TheMagnifier() { return magnifier_; }
    bool Pointed() const { return place_.has_value(); }
    bool Finished() const { return finished_; }

    /// The pointer is at the place.
    void PointerAt(const Place& place);

    /// The pointer was found at the place without moving there, as a window learns where it
    /// is as the pointer enters it, perhaps late: it stands unless the keys moved since.
    void PointerFound(const Place& place);

    void Press(PickKey key, bool longStep);
    void Turn(int step);  // the wheel, a notch larger (1) or smaller (−1)
    void ReleasedAt(const Place& place);  // the left button

    /// Shows the place again, as the screen or the square changed; not while held back.
    void Refresh();
    void HoldBack(bool held);  // while the screen is made still, nothing is read

    void Cancel();
    void Fail(const QString& note);

private:
    void Take();
    void Step(QPoint step);
    void Finish(const std::function<void()>& report);

    PixelSource& source_;
    Callbacks callbacks_;
    Magnifier magnifier_;
    std::optional<Place> place_;
    bool awayFromPointer_ = false;
    bool heldBack_ = false;
    bool finished_ = false;
};

}  // namespace eyedropper
