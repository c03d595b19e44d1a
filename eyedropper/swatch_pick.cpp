// SPDX-License-Identifier: MIT
#include "swatch_pick.h"

#include "eyedropper.h"

#include "desktop/note.h"
#include "frame/appearance.h"

#include <QPointer>
#include <QWidget>

namespace eyedropper {

SwatchPick::SwatchPick(QObject* parent)
    : QObject(parent)
{
}

SwatchPick::~SwatchPick() = default;

void SwatchPick::Start(QWidget* swatch, QWidget* noteBy, std::function<void(colour::ColourValue)> taken)
{
    if (pick_ || asking_)
        return;
    asking_ = true;
    Ask(this, [this, swatch, noteBy, taken = std::move(taken)](const Availability& availability) mutable {
        asking_ = false;
        if (availability.available)
            Run(swatch, noteBy, std::move(taken));
        else
            desktop::ShowNote(noteBy, availability.why);
    });
}

void SwatchPick::Run(QWidget* swatch, QWidget* noteBy, std::function<void(colour::ColourValue)> taken)
{
    swatchPalette_ = swatch->palette();
    swatchRole_ = swatch->backgroundRole();
    // A pick reports after the event at hand, when the window may have closed.
    const QPointer<SwatchPick> self(this);
    Callbacks callbacks;
    callbacks.preview = [self, swatch](colour::ColourValue colour) {
        if (self)
            frame::SetBackColour(swatch, colour);
    };
    callbacks.taken = [self, swatch, taken = std::move(taken)](colour::ColourValue colour) {
        if (!self)
            return;
        self->End(swatch);
        taken(colour);
    };
    callbacks.cancelled = [self, swatch] {
        if (self)
            self->End(swatch);
    };
    callbacks.failed = [self, swatch, noteBy](const QString& note) {
        if (!self)
            return;
        self->End(swatch);
        desktop::ShowNote(noteBy, note);
    };
    pick_ = eyedropper::Start(std::move(callbacks));
}

void SwatchPick::End(QWidget* swatch)
{
    swatch->setPalette(swatchPalette_);
    swatch->setBackgroundRole(swatchRole_);
    pick_.reset();
}

}  // namespace eyedropper
