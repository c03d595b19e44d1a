// SPDX-License-Identifier: MIT
#include "pick_session.h"

#include <QCoreApplication>
#include <QTimer>

namespace eyedropper {

namespace {

// With Shift, an arrow key moves this many device pixels, as the magnifier's hint says.
constexpr int kLongStep = 10;

}  // namespace

QString UnreadableText()
{
    return QStringLiteral("Skärmen kunde inte läsas.");
}

PickSession::PickSession(PixelSource& source, Callbacks callbacks)
    : source_(source)
    , callbacks_(std::move(callbacks))
{
}

void PickSession::PointerAt(const Place& place)
{
    place_ = place;
    // A real pointer position brings the place back to the pointer, undoing any steps the keys
    // made.
    awayFromPointer_ = false;
    Refresh();
}

void PickSession::PointerFound(const Place& place)
{
    // A late report on the output already being shown is dropped, so it cannot undo the keys'
    // steps; a first report, or one on another output, moves the place.
    if (!place_ || place_->output != place.output)
        PointerAt(place);
}

void PickSession::Press(PickKey key, bool longStep)
{
    // Esc works before the pointer is known and after the end, since Finish ignores a second
    // ending.
    if (key == PickKey::Cancel) {
        Cancel();
        return;
    }
    // Any other key needs a known place and a pick that is still running.
    if (!place_ || finished_)
        return;
    const int step = longStep ? kLongStep : 1;
    switch (key) {
    case PickKey::Take:
        Take();
        return;
    case PickKey::Freeze:
        source_.ToggleFreeze();
        return;
    case PickKey::Larger:
        Turn(1);
        return;
    case PickKey::Smaller:
        Turn(-1);
        return;
    case PickKey::Left:
        Step({-step, 0});
        return;
    case PickKey::Right:
        Step({step, 0});
        return;
    case PickKey::Up:
        Step({0, -step});
        return;
    case PickKey::Down:
        Step({0, step});
        return;
    case PickKey::Cancel:
        return;
    }
}

void PickSession::Turn(int step)
{
    ChangeAveragedSide(step);
    Refresh();
}

void PickSession::ReleasedAt(const Place& place)
{
    // The place is set to where the button was released first, so the colour comes from there and
    // not from the last move.
    PointerAt(place);
    Take();
}

void PickSession::Step(QPoint step)
{
    // Where Stepped gives none, the source moves the pointer instead, and the place follows later
    // through PointerAt.
    if (const std::optional<Place> stepped = source_.Stepped(*place_, step)) {
        place_ = stepped;
        awayFromPointer_ = true;
        Refresh();
    }
}

void PickSession::HoldBack(bool held)
{
    heldBack_ = held;
    // Hidden at once; it shows again only at the first Refresh after HoldBack(false).
    if (held)
        magnifier_.hide();
}

void PickSession::Refresh()
{
    if (!place_ || heldBack_ || finished_)
        return;
    const int side = AveragedSide();
    const std::optional<Patch> patch = source_.Around(*place_, side);
    if (!patch) {
        // A screen that cannot be read ends the whole pick as a failure.
        Fail(UnreadableText());
        return;
    }
    // Called before ShowAround, so the source can set up the magnifier before it places itself
    // beside the device pixel.
    source_.Showing(*place_, awayFromPointer_, magnifier_);
    const colour::ColourValue colour = patch->Mean(side);
    magnifier_.ShowAround(*patch, side, colour, place_->device);
    callbacks_.preview(colour);
}

// Read again as it is taken: on a live screen, a menu that has closed since is not taken.
void PickSession::Take()
{
    if (!place_ || finished_)
        return;
    const int side = AveragedSide();
    // The patch is read afresh rather than reusing the last preview's colour.
    if (const std::optional<Patch> patch = source_.Around(*place_, side))
        Finish([taken = callbacks_.taken, colour = patch->Mean(side)] { taken(colour); });
    else
        Fail(UnreadableText());
}

void PickSession::Cancel()
{
    Finish(callbacks_.cancelled);
}

void PickSession::Fail(const QString& note)
{
    Finish([failed = callbacks_.failed, note] { failed(note); });
}

// Reported once the event at hand is done, since the report may end the pick; it carries
// what it needs, for the pick may be gone by then.
void PickSession::Finish(const std::function<void()>& report)
{
    if (finished_)
        return;
    // Set before anything else, so that a second Cancel, Fail or Take that arrives before the
    // report runs does nothing.
    finished_ = true;
    magnifier_.hide();
    source_.Ended();
    // With the application as context, the report runs after the current event even if the session
    // has been deleted by then.
    QTimer::singleShot(0, QCoreApplication::instance(), report);
}

}  // namespace eyedropper
