// SPDX-License-Identifier: MIT
#pragma once

#include "appearance.h"
#include "twips.h"

#include <optional>
#include <span>

class QWidget;

namespace frame {

enum class ControlKind { Label, TextField, CommandButton, HScrollBar, PictureBox };

enum class Alignment { Default, Left, Centre, Right };

/// One row of a window's layout table. Unset settings keep the toolkit's defaults.
struct ControlSpec
{
    const char* name = "";
    ControlKind kind = ControlKind::Label;
    TwipsRect rect;
    QStringView text;
    QStringView picture;  // a picture box's image, among the executable's resources
    std::optional<ColourValue> back;
    std::optional<ColourValue> fore;
    std::optional<FontSpec> font;
    Alignment alignment = Alignment::Default;
    bool framed = false;
    int tabIndex = 0;
    QStringView accessibleName;  // where the text alone would not say what the control is
    QStringView accessibleDescription;
};

/// Builds the controls on the client area, chains the focus in tab-index order and gives
/// it to the first control that takes it.
void BuildControls(QWidget* client, std::span<const ControlSpec> controls);

}  // namespace frame
