// SPDX-License-Identifier: MIT
#pragma once

#include "appearance.h"
#include "twips.h"

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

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

/// The controls that a layout table made, by the names it gave them.
class BuiltControls
{
public:
    void Add(std::string_view name, QWidget* control) { controls_.emplace_back(name, control); }

    /// The control of that name and kind. A name that the table lacks, or a control of
    /// another kind, is a fault in the table: it ends the program at start, in every build.
    template <class Control>
    Control* Get(std::string_view name) const
    {
        auto* control = dynamic_cast<Control*>(Find(name));
        if (!control)
            Missing(name);
        return control;
    }

private:
    QWidget* Find(std::string_view name) const;
    [[noreturn]] static void Missing(std::string_view name);

    std::vector<std::pair<std::string_view, QWidget*>> controls_;
};

/// Builds the controls on the client area, chains the focus in tab-index order and gives
/// it to the first control that takes it.
BuiltControls BuildControls(QWidget* client, std::span<const ControlSpec> controls);

}  // namespace frame
