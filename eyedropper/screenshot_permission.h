// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace eyedropper {

/// Whether this desktop asks the user, before a program's first picture of the screen, if
/// programs may take them (GNOME's portal does, once for every program outside a sandbox).
bool DesktopAsksBeforePictures();

/// Asks the desktop's permission store whether that question has been answered yes. The
/// answer comes through the event loop, and not at all once the context is gone: no for
/// any other answer, or none.
void AskWhetherPicturesAllowed(QObject* context, std::function<void(bool allowed)> answered);

/// What the note says before the question: what it will be, and what Allow gives.
QString BeforeTheQuestionText();

}  // namespace eyedropper
