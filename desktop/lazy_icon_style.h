// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace desktop {

/// The desktop's style, whose extension buttons' icons are read when first drawn rather than
/// when asked for. A menu bar asks at once for its extension button's icon, which it shows
/// only when its menus do not fit, and reading it loads every image plugin before the first
/// paint.
class LazyIconStyle final : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace desktop
