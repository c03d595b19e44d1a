// SPDX-License-Identifier: MIT
#include "colour_bar.h"

#include "colour/channel_codes.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace frame {

namespace {

class ColourBarAccessibility final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ColourBarAccessibility(ColourBar* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Value)
            return QAccessibleWidget::text(kind);
        const int value = Bar()->value();
        return QStringLiteral("%1, %2").arg(value).arg(
            QString::fromStdString(colour::HexText(static_cast<colour::Channel>(value))));
    }

    QVariant currentValue() const override { return Bar()->value(); }
    void setCurrentValue(const QVariant& value) override { Bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return Bar()->maximum(); }
    QVariant minimumValue() const override { return Bar()->minimum(); }
    QVariant minimumStepSize() const override { return Bar()->singleStep(); }

private:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }
};

// Consulted for every object's class and then its bases; ours has no meta-object of its own.
QAccessibleInterface* ColourBarAccessibilityFactory(const QString& className, QObject* object)
{
    if (className != u"QScrollBar")
        return nullptr;
    auto* bar = dynamic_cast<ColourBar*>(object);
    return bar ? new ColourBarAccessibility(bar) : nullptr;
}

}  // namespace

ColourBar::ColourBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    static const bool accessible = (QAccessible::installFactory(ColourBarAccessibilityFactory), true);
    Q_UNUSED(accessible);
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
}

void ColourBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourBar::keyPressEvent(QKeyEvent* event)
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

}  // namespace frame
