// SPDX-License-Identifier: MIT
#include "about_window.h"

#include <QShortcut>

namespace {

using frame::Alignment;
using frame::ControlKind;
using namespace frame::colours;

// The layout tables keep a row to a control.
// clang-format off
const frame::FormSpec kAboutWindow{
    .title = u"Om..",
    .back = PaleYellow,
    .clientArea = {4635, 5640, 6780, 2340},
    .icon = u":/icons/globe",
};

// Rectangles use 15 units per screen pixel, as the tests read them: purposeText's {240, 120, 6375,
// 495} lands at 16, 8, 425 by 33 pixels. Where a row gives no colours, the tests expect the
// portrait on the palette's button colour and howToText's text black. Tab indexes 0 and 3 fall on
// labels, so focus runs portrait, emailField, homePageField.
const frame::ControlSpec kControls[] = {
    {.name = "purposeText", .kind = ControlKind::Label, .rect = {240, 120, 6375, 495},
     .text = u"Kromalo läser in datorns färgskala och visar den hexadecimala koden för den färg "
             u"som du väljer med draglisterna.",
     .back = PaleCyan, .fore = Black, .alignment = Alignment::Left, .tabIndex = 0},
    {.name = "howToText", .kind = ControlKind::Label, .rect = {240, 600, 6375, 375},
     .text = u"Det är bara att kopiera den hexadecimala koden för vald färg och klistra in den i "
             u"HTML-dokumentet.",
     .back = PaleCyan, .alignment = Alignment::Left, .tabIndex = 3},
    {.name = "portrait", .kind = ControlKind::PictureBox, .rect = {240, 1440, 735, 855},
     .picture = u":/portrait.jpg", .tabIndex = 2, .accessibleName = u"Porträtt av Tessmar"},
    {.name = "homePageField", .kind = ControlKind::TextField, .rect = {2160, 1560, 2415, 285},
     .text = u"https://tessmar.test/", .back = Yellow, .fore = Blue, .alignment = Alignment::Left,
     .tabIndex = 5, .accessibleName = u"Hemsida"},
    {.name = "emailField", .kind = ControlKind::TextField, .rect = {2640, 1920, 1575, 285},
     .text = u"post@tessmar.test", .back = Yellow, .fore = DarkBlue, .alignment = Alignment::Left,
     .tabIndex = 4, .accessibleName = u"E-postadress"},
};
// clang-format on

}  // namespace

// Form builds the window and its controls from the two tables. The shortcut is parented to the
// window, so it goes when the window goes. As a window shortcut it fires wherever focus sits
// inside the window; the tests press Esc from the picture and from a field.
AboutWindow::AboutWindow()
    : Form(kAboutWindow, kControls)
{
    // Closes it as a dialog's Esc does; without a window manager there is no close box.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &AboutWindow::Unload);
}
