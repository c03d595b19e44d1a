// SPDX-License-Identifier: MIT
#include "controls.h"

#include "colour_bar.h"
#include "picture_box.h"
#include "text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace frame {

namespace {

Qt::Alignment Horizontal(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Default:
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QWidget* NewLabel(const ControlSpec& spec, QWidget* client)
{
    auto* label = new QLabel(spec.text.toString(), client);
    // Opaque in the system's button face and button text unless the layout gives colours.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Button);
    label->setForegroundRole(QPalette::ButtonText);
    label->setWordWrap(true);
    label->setAlignment(Horizontal(spec.alignment) | Qt::AlignTop);
    if (spec.framed)
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    return label;
}

QWidget* NewTextField(const ControlSpec& spec, QWidget* client)
{
    auto* field = new TextField(spec.text.toString(), client);
    field->setCursorPosition(0);  // a text wider than the field shows its beginning
    field->setAlignment(Horizontal(spec.alignment) | Qt::AlignVCenter);
    return field;
}

QWidget* NewControl(const ControlSpec& spec, QWidget* client)
{
    switch (spec.kind) {
    case ControlKind::Label:
        return NewLabel(spec, client);
    case ControlKind::TextField:
        return NewTextField(spec, client);
    case ControlKind::CommandButton:
        return new QPushButton(spec.text.toString(), client);
    case ControlKind::HScrollBar:
        return new ColourBar(client);
    case ControlKind::PictureBox:
        return new PictureBox(spec.picture.toString(), client);
    }
    Q_UNREACHABLE();
}

QWidget* BuildControl(const ControlSpec& spec, QWidget* client)
{
    QWidget* control = NewControl(spec, client);
    control->setObjectName(QString::fromUtf8(spec.name));
    control->setGeometry(ToPixels(spec.rect));
    if (spec.font)
        control->setFont(FontOf(*spec.font));
    if (spec.back)
        SetBackColour(control, *spec.back);
    if (spec.fore)
        SetForeColour(control, *spec.fore);
    // The palette's text colour is made for the palette's backgrounds: a dark palette's
    // near-white would vanish on a fixed light one, where the default text is black.
    else if (spec.back && !IsSystemColour(*spec.back))
        SetForeColour(control, colours::Black);
    // Each is an accessibility event, which costs the start even with no screen reader.
    if (!spec.accessibleName.isEmpty())
        control->setAccessibleName(spec.accessibleName.toString());
    if (!spec.accessibleDescription.isEmpty())
        control->setAccessibleDescription(spec.accessibleDescription.toString());
    return control;
}

void ChainFocus(const BuiltControls& built, std::span<const ControlSpec> controls)
{
    std::vector<const ControlSpec*> byTab;
    for (const ControlSpec& spec : controls)
        byTab.push_back(&spec);
    std::ranges::sort(byTab, {}, &ControlSpec::tabIndex);

    QWidget* previous = nullptr;
    for (const ControlSpec* spec : byTab) {
        auto* control = built.Get<QWidget>(spec->name);
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        else
            control->setFocus();
        previous = control;
    }
}

}  // namespace

QWidget* BuiltControls::Find(std::string_view name) const
{
    const auto found = std::ranges::find(controls_, name, &decltype(controls_)::value_type::first);
    return found == controls_.end() ? nullptr : found->second;
}

void BuiltControls::Missing(std::string_view name)
{
    qFatal("kromalo: the layout has no control %.*s of the kind asked for", static_cast<int>(name.size()), name.data());
}

BuiltControls BuildControls(QWidget* client, std::span<const ControlSpec> controls)
{
    BuiltControls built;
    for (const ControlSpec& spec : controls)
        built.Add(spec.name, BuildControl(spec, client));
    ChainFocus(built, controls);
    return built;
}

}  // namespace frame
