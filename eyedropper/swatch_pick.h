// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QObject>
#include <QPalette>

#include <functional>
#include <memory>

class QWidget;

namespace eyedropper {

class Pick;

/// A pick from the screen as a window runs it: it asks whether the screen can be read, and
/// where it cannot, says why in a note by a control; while it picks, a swatch previews the
/// colour under the pointer, and however the pick ends the swatch is put back as it was
/// before the colour taken is handed on. A failure is noted by the same control.
class SwatchPick final : public QObject
{
public:
    explicit SwatchPick(QObject* parent);
    ~SwatchPick() override;

    /// Starts a pick, unless one is under way or being asked for.
    void Start(QWidget* swatch, QWidget* noteBy, std::function<void(colour::ColourValue)> taken);

private:
    void Run(QWidget* swatch, QWidget* noteBy, std::function<void(colour::ColourValue)> taken);
    void End(QWidget* swatch);

    bool asking_ = false;
    std::unique_ptr<Pick> pick_;
    QPalette swatchPalette_;
    QPalette::ColorRole swatchRole_ = QPalette::Window;
};

}  // namespace eyedropper
