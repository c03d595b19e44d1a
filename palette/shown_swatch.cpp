// SPDX-License-Identifier: MIT
#include "shown_swatch.h"

#include "colour/colour_forms.h"

#include <QPainter>
#include <QPixmap>

namespace palette {

// A 16×16 white square gets two light grey 8×8 quarters as checks. The colour is then painted over
// it with its alpha, so the checks show through translucency. adjusted(0, 0, -1, -1) keeps the
// one-pixel frame's right and bottom edges inside the pixmap.
QIcon ShownSwatch(const colour::ReadColour& colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.fillRect(QRect(8, 0, 8, 8), Qt::lightGray);
    painter.fillRect(QRect(0, 8, 8, 8), Qt::lightGray);
    const auto [red, green, blue] = colour::Components(colour.colour);
    QColor shown(red, green, blue);
    shown.setAlphaF(float(colour.alpha));
    painter.fillRect(swatch.rect(), shown);
    painter.setPen(Qt::darkGray);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

}  // namespace palette
