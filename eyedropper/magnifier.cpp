// SPDX-License-Identifier: MIT
#include "magnifier.h"

#include "colour/colour_forms.h"
#include "desktop/within_area.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <limits>

namespace eyedropper {

namespace {

constexpr int kZoom = 10;  // logical pixels a screen pixel, 8 at the least on any screen
constexpr int kGrid = kPatchSide * kZoom + 2;
constexpr int kOffset = 24;
constexpr int kPadding = 6;
constexpr int kSwatch = 24;

const QString kHint = QStringLiteral("Klicka eller Enter: ta färgen · Esc: avbryt · Skift+pil: 10 punkter · +/−: ruta");
const QString kFreeze = QStringLiteral(" · F: frys skärmen");
const QString kThaw = QStringLiteral(" · F: levande skärm");

// Where the screen is known only from a picture that lost some of it (an output enlarged in
// the desktop's picture of all of them), how far the colour may be off.
QString DoubtText(int doubt)
{
    return doubt >= kUnknownDoubt ? QStringLiteral("Inte säker") : QStringLiteral("Inte säker: ±%1").arg(doubt);
}
const QString kWhyInDoubt = QStringLiteral("skärmen var förstorad i bilden");

QString SquareText(int side)
{
    return side == 1 ? QStringLiteral("1 punkt") : QStringLiteral("Medel av %1 × %1 punkter").arg(side);
}

// Outlined black and white, to be seen on any colour.
void Outline(QPainter& painter, const QRect& box)
{
    painter.setPen(Qt::black);
    painter.drawRect(box);
    painter.setPen(Qt::white);
    painter.drawRect(box.adjusted(1, 1, -1, -1));
}

// The monitor of this X screen under the point, in logical pixels: the smallest, where a
// monitor that spans others (as Xvfb's own does) holds it too.
QRect AreaAround(QPoint at)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return {};
    const QScreen* under = primary;
    qint64 smallest = std::numeric_limits<qint64>::max();
    for (const QScreen* screen : primary->virtualSiblings()) {
        const QRect area = screen->geometry();
        const qint64 size = qint64{area.width()} * area.height();
        if (area.contains(at) && size < smallest) {
            under = screen;
            smallest = size;
        }
    }
    return under->availableGeometry();
}

}  // namespace

Magnifier::Magnifier()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Förstoring"));
    setWindowTitle(objectName());
    setAccessibleName(objectName());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    const QFontMetrics metrics = fontMetrics();
    const int width
        = std::max(kGrid + kPadding + metrics.horizontalAdvance(SquareText(kPatchSide - 2)),
                   std::max(metrics.horizontalAdvance(kHint + kFreeze), metrics.horizontalAdvance(kHint + kThaw)));
    setFixedSize(width + 2 * kPadding, kGrid + metrics.height() + 3 * kPadding);
}

void Magnifier::ShowAround(const Patch& patch, int side, colour::ColourValue colour, QPoint device)
{
    pixels_ = patch.pixels;
    side_ = side;
    colour_ = colour;
    doubt_ = patch.Doubt(side);
    const QString code = QString::fromStdString(colour::ColourCode(colour));
    setAccessibleDescription(doubt_ ? QStringLiteral("%1, %2, %3").arg(code, DoubtText(doubt_), kWhyInDoubt) : code);
    PlaceBeside(device);
    show();
    update();
}

void Magnifier::SetFreezing(Freezing freezing)
{
    freezing_ = freezing;
    update();
}

// Below and right of the pointer where it fits, else on the other side, and never off the
// monitor, whose own edge may lie inside the whole desktop's.
void Magnifier::PlaceBeside(QPoint device)
{
    const qreal ratio = devicePixelRatioF();
    const QPoint pointer(qRound(device.x() / ratio), qRound(device.y() / ratio));
    const QRect area = isWindow() ? AreaAround(pointer) : parentWidget()->rect();
    QRect placed(pointer + QPoint(kOffset, kOffset), size());
    if (placed.right() > area.right())
        placed.moveRight(pointer.x() - kOffset);
    if (placed.bottom() > area.bottom())
        placed.moveBottom(pointer.y() - kOffset);
    move(desktop::WholeWithin(placed, area).topLeft());
}

void Magnifier::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().toolTipBase());
    const QRect grid(kPadding, kPadding, kGrid, kGrid);
    painter.fillRect(grid, Qt::black);
    painter.drawImage(grid.adjusted(1, 1, -1, -1), pixels_);  // scaled without smoothing
    const QPoint centre = grid.topLeft() + QPoint(1 + kPatchReach * kZoom, 1 + kPatchReach * kZoom);
    Outline(painter, QRect(centre, QSize(kZoom - 1, kZoom - 1)));
    if (side_ > 1) {
        const int reach = side_ / 2 * kZoom;
        Outline(painter, QRect(centre - QPoint(reach, reach), QSize(side_ * kZoom - 1, side_ * kZoom - 1)));
    }

    const int left = grid.right() + 1 + kPadding;
    const QRect swatch(left, kPadding, kSwatch, kSwatch);
    const auto [red, green, blue] = colour::Components(colour_);
    painter.fillRect(swatch, QColor(red, green, blue));
    painter.setPen(palette().toolTipText().color());
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    QFont code = font();
    code.setBold(true);
    code.setPointSizeF(code.pointSizeF() * 1.5);
    painter.setFont(code);
    const QRect codeLine(left, swatch.bottom() + kPadding, width() - left, QFontMetrics(code).height());
    const QString sign = doubt_ ? QStringLiteral("≈") : QString();
    painter.drawText(codeLine, Qt::AlignLeft | Qt::AlignVCenter,
                     sign + QString::fromStdString(colour::ColourCode(colour_)));
    painter.setFont(font());
    const int line = fontMetrics().height();
    if (doubt_) {
        const QRect doubtLine(left, codeLine.bottom() + kPadding, width() - left, line);
        painter.drawText(doubtLine, Qt::AlignLeft, DoubtText(doubt_));
        painter.drawText(doubtLine.translated(0, line), Qt::AlignLeft, kWhyInDoubt);
    }
    painter.drawText(QRect(left, grid.bottom() - line, width() - left, line), Qt::AlignLeft | Qt::AlignBottom,
                     SquareText(side_));
    const QString keys = kHint
        + (freezing_ == Freezing::Live         ? kFreeze
               : freezing_ == Freezing::Frozen ? kThaw
                                               : QString());
    painter.drawText(QRect(kPadding, grid.bottom() + kPadding, width() - 2 * kPadding, line), Qt::AlignLeft, keys);
}

}  // namespace eyedropper
