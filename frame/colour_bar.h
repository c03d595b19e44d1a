// SPDX-License-Identifier: MIT
#pragma once

#include <QScrollBar>

namespace frame {

/// A horizontal colour bar, 0 to 255 in steps of 1 for arrows, trough clicks and keys.
///
/// Qt's scroll bars invert the arrow keys (Right takes a step off); this one keeps the
/// desktop convention: Left and Up towards 0, Right and Down towards the end, the page keys
/// likewise. It frames itself in the highlight colour while it has the focus, which Qt's
/// styles leave all but unseen on a scroll bar, and tells a screen reader its value in
/// decimal and hexadecimal ("255, FF").
class ColourBar final : public QScrollBar
{
public:
    explicit ColourBar(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace frame
