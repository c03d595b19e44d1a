// SPDX-License-Identifier: MIT
#pragma once

#include "colour/channel_codes.h"

#include <QFont>
#include <QIcon>
#include <QStringView>

class QWidget;

namespace frame {

using colour::ColourValue;

/// The colours that the windows name. Highlight and HighlightText are system colours: they
/// follow the user's palette, also when it changes while the program runs.
namespace colours {
inline constexpr ColourValue PaleYellow = 0x00C0FFFF;
inline constexpr ColourValue PaleCyan = 0x00FFFFC0;
inline constexpr ColourValue White = 0x00FFFFFF;
inline constexpr ColourValue Black = 0x00000000;
inline constexpr ColourValue Navy = 0x00800000;
inline constexpr ColourValue DarkBlue = 0x00C00000;
inline constexpr ColourValue Blue = 0x00FF0000;
inline constexpr ColourValue Yellow = 0x0000FFFF;
inline constexpr ColourValue LightYellow = 0x0080FFFF;
inline constexpr ColourValue Red = 0x000000FF;
inline constexpr ColourValue Green = 0x0000C000;
inline constexpr ColourValue Highlight = 0x8000000D;
inline constexpr ColourValue HighlightText = 0x8000000E;
}  // namespace colours

/// A colour with the top bit set names a system colour, which follows the palette.
bool IsSystemColour(ColourValue colour);

/// A face, a size in points and the weight.
struct FontSpec
{
    QStringView face;
    qreal points = 8.25;
    bool bold = false;
};

/// The user-interface font that controls without a font of their own use.
inline constexpr FontSpec kDefaultFont{u"MS Sans Serif", 8.25, false};

/// The face, or a metric-compatible installed one in its place.
QFont FontOf(const FontSpec& spec);

/// An icon from a folder of its pictures, one for each size, among the executable's
/// resources; read once however many windows show it.
QIcon IconOf(QStringView folder);

void SetBackColour(QWidget* widget, ColourValue colour);

/// A small square of the colour for a menu or a button, framed, so that a white or a pale
/// colour stands out from what is around it.
QIcon SwatchIcon(ColourValue colour);
void SetForeColour(QWidget* widget, ColourValue colour);

}  // namespace frame
