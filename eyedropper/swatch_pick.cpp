// SPDX-License-Identifier: MIT
#include "swatch_pick.h"

#include "eyedropper.h"

#include "desktop/note.h"
#include "frame/appearance.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace eyedropper {

SwatchPick::SwatchPick(QObject* parent)
    : QObject(parent)
{
}

SwatchPick::~SwatchPick() = default;

void SwatchPick::Start(QWidget* swatch, QWidget* noteBy, std::function<void(colour::ColourValue)> taken)
{
    // A pick still being asked for, or one the program runs itself, is left alone; only a pick the
    // desktop runs may be replaced, since its answer may never come.
    if (asking_ || (pick_ && !pick_->RunByDesktop()))
        return;
    if (pick_)
        End();  // which closes the desktop's request
    // Set before Ask and cleared first thing in its callback, so a second Start while the answer
    // is pending returns at once.
    asking_ = true;
    Ask(this, [this, swatch, noteBy, taken = std::move(taken)](const Availability& availability) mutable {
        asking_ = false;
        // Where the screen cannot be read, the reason goes to the note and neither the swatch nor
        // the pick is touched.
        if (!availability.available) {
            desktop::ShowNote(noteBy, availability.why);
            return;
        }
        swatch_ = swatch;
        Run(noteBy, std::move(taken));
    });
}

void SwatchPick::Run(QWidget* noteBy, std::function<void(colour::ColourValue)> taken)
{
    // Saved before any preview recolours the swatch, so that End can put back both palette and
    // role.
    swatchPalette_ = swatch_->palette();
    swatchRole_ = swatch_->backgroundRole();
    // A pick reports after the event at hand, when the window may have closed.
    const QPointer<SwatchPick> self(this);
    Callbacks callbacks;
    callbacks.preview = [self](colour::ColourValue colour) {
        if (self && self->swatch_)
            frame::SetBackColour(self->swatch_, colour);
    };
    callbacks.taken = [self, taken = std::move(taken)](colour::ColourValue colour) {
        if (!self)
            return;
        // End comes first, so the swatch is back as it was before the taken colour is handed on.
        self->End();
        taken(colour);
    };
    callbacks.cancelled = [self] {
        if (self)
            self->End();
    };
    callbacks.failed = [self, noteBy](const QString& note) {
        if (!self)
            return;
        self->End();
        desktop::ShowNote(noteBy, note);
    };
    // A told note leaves the pick running, and it needs no guard since it touches nothing of this
    // object.
    callbacks.told = [noteBy](const QString& note) { desktop::ShowNote(noteBy, note); };
    pick_ = eyedropper::Start(std::move(callbacks));
    // Esc is watched across the whole application only while the desktop runs the pick.
    if (pick_->RunByDesktop())
        QCoreApplication::instance()->installEventFilter(this);
}

void SwatchPick::End()
{
    // Removing a filter that was never installed does nothing, so End serves every kind of pick.
    QCoreApplication::instance()->removeEventFilter(this);
    if (swatch_) {
        swatch_->setPalette(swatchPalette_);
        swatch_->setBackgroundRole(swatchRole_);
    }
    pick_.reset();
}

bool SwatchPick::eventFilter(QObject* watched, QEvent* event)
{
    // Esc is swallowed only while a desktop-run pick is live; otherwise every event passes on
    // untouched.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && pick_
        && pick_->RunByDesktop()) {
        End();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace eyedropper
