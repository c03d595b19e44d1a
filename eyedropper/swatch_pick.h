// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QObject>
#include <QPalette>
#include <QPointer>

#include <functional>
#include <memory>

class QWidget;

namespace eyedropper {

class Pick;

/// A pick from the screen as a window runs it: it asks whether the screen can be read, and
/// where it cannot, says why in a note by a control; while it picks, a swatch previews the
/// colour under the pointer, and however the pick ends the swatch is put back as it was
/// before the colour taken is handed on. A failure is noted by the same control. While the
/// desktop runs the pick, Esc in any of the program's windows ends it.
class SwatchPick final : public QObject
{
public:
    explicit SwatchPick(QObject* parent);
    ~SwatchPick() override;

    /// Starts a pick, unless one is being asked for or under way; one that the desktop runs,
    /// whose answer may never come, is ended and asked for anew.
    void Start(QWidget* swatch, QWidget* noteBy, std::function<void(colour::ColourValue)> taken);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(QWidget* noteBy, std::function<void(colour::ColourValue)> taken);
    void End();

    bool asking_ = false;
    std::unique_ptr<Pick> pick_;
    QPointer<QWidget> swatch_;
    QPalette swatchPalette_;
    QPalette::ColorRole swatchRole_ = QPalette::Window;
};

}  // namespace eyedropper
