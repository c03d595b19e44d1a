// SPDX-License-Identifier: MIT
#include "lazy_icon_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace desktop {

namespace {

// Stands in for a standard icon until it is drawn or measured. Every override goes through Icon(),
// so the base style is asked only on first use, and its result is kept for the calls after it.
class LazyIconEngine final : public QIconEngine
{
public:
    LazyIconEngine(const QStyle* style, QStyle::StandardPixmap pixmap, const QWidget* widget)
        : style_(style)
        , pixmap_(pixmap)
        , widget_(const_cast<QWidget*>(widget))  // only read
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }

    // A clone starts unread and reads its own icon when it is first used.
    QIconEngine* clone() const override { return new LazyIconEngine(style_, pixmap_, widget_); }

private:
    // A null icon_ means not read yet, so a style that gives back a null icon is asked again on
    // the next call.
    const QIcon& Icon()
    {
        if (icon_.isNull())
            icon_ = style_->standardIcon(pixmap_, nullptr, widget_);
        return icon_;
    }

    const QStyle* style_;
    QStyle::StandardPixmap pixmap_;
    QPointer<QWidget> widget_;  // which way it faces
    QIcon icon_;
};

}  // namespace

QIcon LazyIconStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    if (option || (pixmap != SP_ToolBarHorizontalExtensionButton && pixmap != SP_ToolBarVerticalExtensionButton))
        return QProxyStyle::standardIcon(pixmap, option, widget);
    // The base style, not this proxy, is asked later, since this proxy would only hand back
    // another lazy icon.
    return QIcon(new LazyIconEngine(baseStyle(), pixmap, widget));
}

}  // namespace desktop
