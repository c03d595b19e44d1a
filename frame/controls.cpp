// SPDX-License-Identifier: MIT
#include "controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <limits>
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
    auto* field = new QLineEdit(spec.text.toString(), client);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setCursorPosition(0);  // a text wider than the field shows its beginning
    field->setAlignment(Horizontal(spec.alignment) | Qt::AlignVCenter);
    return field;
}

// Qt's scroll bars invert the arrow keys (Right takes a step off). These keep the desktop
// convention: Left and Up towards 0, Right and Down towards the end, the page keys likewise,
// and frame themselves in the highlight colour while they have the focus, which Qt's styles
// leave all but unseen on a scroll bar.
class HScrollBar final : public QScrollBar
{
public:
    explicit HScrollBar(QWidget* parent)
        : QScrollBar(Qt::Horizontal, parent)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            triggerAction(SliderSingleStepSub);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            triggerAction(SliderSingleStepAdd);
            break;
        case Qt::Key_PageUp:
            triggerAction(SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            triggerAction(SliderPageStepAdd);
            break;
        default:
            QScrollBar::keyPressEvent(event);
        }
    }
};

QWidget* NewScrollBar(QWidget* client)
{
    auto* bar = new HScrollBar(client);
    bar->setRange(0, 255);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// Shows its picture one image pixel to a screen pixel from the top-left of its inner area,
// clipped there, neither stretched nor centred.
class PictureBox final : public QFrame
{
public:
    PictureBox(const QString& picture, QWidget* parent)
        : QFrame(parent)
        , picture_(picture)
    {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setClipRect(contentsRect());
        painter.drawPixmap(contentsRect().topLeft(), picture_);
    }

private:
    QPixmap picture_;
};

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
        return NewScrollBar(client);
    case ControlKind::PictureBox:
        return new PictureBox(spec.picture.toString(), client);
    }
    Q_UNREACHABLE();
}

void BuildControl(const ControlSpec& spec, QWidget* client)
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
}

void ChainFocus(QWidget* client, std::span<const ControlSpec> controls)
{
    std::vector<const ControlSpec*> byTab;
    for (const ControlSpec& spec : controls)
        byTab.push_back(&spec);
    std::ranges::sort(byTab, {}, &ControlSpec::tabIndex);

    QWidget* previous = nullptr;
    for (const ControlSpec* spec : byTab) {
        QWidget* control = client->findChild<QWidget*>(QString::fromUtf8(spec->name));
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

void BuildControls(QWidget* client, std::span<const ControlSpec> controls)
{
    for (const ControlSpec& spec : controls)
        BuildControl(spec, client);
    ChainFocus(client, controls);
}

}  // namespace frame
