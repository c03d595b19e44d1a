// SPDX-License-Identifier: MIT
#include "form1.h"

#include "context_menus.h"

#include "about_window/form4.h"
#include "colour/colour_bar_update.h"
#include "colour_in/field_entry.h"
#include "colour_out/copy_commands.h"
#include "frame/clock.h"
#include "frame/events.h"
#include "frame/forms_timer.h"
#include "frame/keyboard_reach.h"
#include "frame/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

namespace {

using frame::Alignment;
using frame::ControlKind;
using namespace frame::colours;

// Builds a font row for the layout tables; bold is off unless asked for.
constexpr frame::FontSpec Arial(qreal points, bool bold = false)
{
    return {u"Arial", points, bold};
}

// The face name goes through as written. Which font is drawn depends on what the system finds for
// that name.
constexpr frame::FontSpec MsSansSerif(qreal points, bool bold = false)
{
    return {u"MS Sans Serif", points, bold};
}

// The layout tables keep a row to a control.
// clang-format off
const frame::FormSpec kForm1{
    .title = u"Kromalo by Tessmar, Ulvby",
    .back = PaleYellow,
    .clientArea = {3780, 2535, 8550, 2550},
    .icon = u":/icons/kromalo",
};

// In creation order, which is also the stacking order: the bars lie over the letter labels.
const frame::ControlSpec kControls[] = {
    {.name = "Avsluta", .kind = ControlKind::CommandButton, .rect = {120, 120, 1095, 375}, .text = u"AVSLUTA",
     .font = Arial(9), .tabIndex = 0, .accessibleName = u"Avsluta"},
    {.name = "Klocka", .kind = ControlKind::Label, .rect = {120, 600, 1095, 375}, .font = Arial(12),
     .alignment = Alignment::Centre, .framed = true, .tabIndex = 3, .accessibleDescription = u"Klocka"},
    {.name = "Label6", .kind = ControlKind::Label, .rect = {120, 1080, 1095, 375}, .text = u"© Tessmar",
     .back = Blue, .fore = HighlightText, .font = Arial(9.75, true), .alignment = Alignment::Left,
     .framed = true, .tabIndex = 2},
    {.name = "Om", .kind = ControlKind::CommandButton, .rect = {240, 1680, 615, 495}, .text = u"Om..",
     .tabIndex = 5, .accessibleName = u"Om Kromalo"},
    {.name = "Label2", .kind = ControlKind::Label, .rect = {1440, 120, 1695, 375}, .text = u"Färgprov",
     .back = Navy, .fore = Yellow, .font = Arial(12, true), .alignment = Alignment::Centre, .framed = true,
     .tabIndex = 19},
    {.name = "Kromalo", .kind = ControlKind::Label, .rect = {1440, 480, 1695, 1905}, .back = White,
     .fore = White, .font = Arial(21.75, true), .alignment = Alignment::Centre, .framed = true, .tabIndex = 1,
     .accessibleName = u"Färgprov"},
    {.name = "Label23", .kind = ControlKind::Label, .rect = {3600, 120, 3015, 375},
     .text = u"Välj färg med draglisterna", .back = Highlight, .fore = LightYellow, .font = Arial(12, true),
     .alignment = Alignment::Centre, .framed = true, .tabIndex = 4},
    {.name = "R(0)", .kind = ControlKind::Label, .rect = {3240, 480, 375, 300}, .text = u"R", .back = Red,
     .fore = HighlightText, .font = MsSansSerif(9.75, true), .alignment = Alignment::Centre, .tabIndex = 9,
     .accessibleName = u"Röd"},
    {.name = "R(1)", .kind = ControlKind::Label, .rect = {3240, 960, 375, 300}, .text = u"G", .back = Green,
     .fore = HighlightText, .font = MsSansSerif(9.75, true), .alignment = Alignment::Centre, .tabIndex = 10,
     .accessibleName = u"Grön"},
    {.name = "R(2)", .kind = ControlKind::Label, .rect = {3240, 1440, 375, 300}, .text = u"B", .back = Blue,
     .fore = HighlightText, .font = MsSansSerif(9.75, true), .alignment = Alignment::Centre, .tabIndex = 11,
     .accessibleName = u"Blå"},
    {.name = "HScroll1", .kind = ControlKind::HScrollBar, .rect = {3600, 480, 3015, 300}, .tabIndex = 6,
     .accessibleName = u"Röd"},
    {.name = "HScroll2", .kind = ControlKind::HScrollBar, .rect = {3600, 960, 3015, 300}, .tabIndex = 7,
     .accessibleName = u"Grön"},
    {.name = "HScroll3", .kind = ControlKind::HScrollBar, .rect = {3600, 1440, 3015, 300}, .tabIndex = 8,
     .accessibleName = u"Blå"},
    {.name = "Label3", .kind = ControlKind::Label, .rect = {6720, 120, 735, 255}, .text = u"Decimalt",
     .back = DarkBlue, .fore = Yellow, .font = Arial(8.25), .alignment = Alignment::Centre, .tabIndex = 21},
    {.name = "Text1", .kind = ControlKind::TextField, .rect = {6840, 480, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Right, .tabIndex = 12, .accessibleName = u"Röd, decimalt"},
    {.name = "Text2", .kind = ControlKind::TextField, .rect = {6840, 960, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Right, .tabIndex = 13, .accessibleName = u"Grön, decimalt"},
    {.name = "Text3", .kind = ControlKind::TextField, .rect = {6840, 1440, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Right, .tabIndex = 14, .accessibleName = u"Blå, decimalt"},
    {.name = "Label4", .kind = ControlKind::Label, .rect = {7560, 120, 855, 255}, .text = u"Hex.värde",
     .back = DarkBlue, .fore = Yellow, .font = Arial(8.25), .alignment = Alignment::Centre, .tabIndex = 22},
    {.name = "Text4", .kind = ControlKind::TextField, .rect = {7680, 480, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Centre, .tabIndex = 15, .accessibleName = u"Röd, hexadecimalt"},
    {.name = "Text5", .kind = ControlKind::TextField, .rect = {7680, 960, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Centre, .tabIndex = 16, .accessibleName = u"Grön, hexadecimalt"},
    {.name = "Text6", .kind = ControlKind::TextField, .rect = {7680, 1440, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Centre, .tabIndex = 17, .accessibleName = u"Blå, hexadecimalt"},
    {.name = "Label1", .kind = ControlKind::Label, .rect = {4680, 2040, 2055, 405}, .text = u"Hexadecimal kod: ",
     .back = Navy, .fore = Yellow, .font = Arial(11.25, true), .alignment = Alignment::Centre, .framed = true,
     .tabIndex = 18},
    {.name = "Text7", .kind = ControlKind::TextField, .rect = {6840, 2040, 1335, 405}, .font = Arial(12, true),
     .alignment = Alignment::Centre, .tabIndex = 20, .accessibleName = u"Hexadecimal kod"},
};
// clang-format on

}  // namespace

// The Form base is built first and makes every control from kControls, so each Get below can find
// its control. fields_, exchange_, pick_ and contrast_ take controls and objects initialised
// before them, so they must stay declared after those members.
Form1::Form1(frame::WindowReference<Form4>& form4)
    : Form(kForm1, kControls)
    , form4_(form4)
    , Avsluta(Controls().Get<QPushButton>("Avsluta"))
    , Om(Controls().Get<QPushButton>("Om"))
    , Kromalo(Controls().Get<QLabel>("Kromalo"))
    , HScroll1(Controls().Get<QScrollBar>("HScroll1"))
    , HScroll2(Controls().Get<QScrollBar>("HScroll2"))
    , HScroll3(Controls().Get<QScrollBar>("HScroll3"))
    , Text1(Controls().Get<QLineEdit>("Text1"))
    , Text2(Controls().Get<QLineEdit>("Text2"))
    , Text3(Controls().Get<QLineEdit>("Text3"))
    , Text4(Controls().Get<QLineEdit>("Text4"))
    , Text5(Controls().Get<QLineEdit>("Text5"))
    , Text6(Controls().Get<QLineEdit>("Text6"))
    , Text7(Controls().Get<frame::TextField>("Text7"))
    , Klocka(Controls().Get<QLabel>("Klocka"))
    , Timer1(new frame::FormsTimer(this))
    , fields_({HScroll1, HScroll2, HScroll3}, {Text1, Text2, Text3, Text4, Text5, Text6, Text7}, Kromalo)
    , exchange_(fields_, {HScroll1, HScroll2, HScroll3}, Kromalo)
    , pick_(this, Kromalo, exchange_)
    , contrast_(this, exchange_)
{
    // Menus are built before events are bound, because BindEvents needs slut and Hjälp, which
    // BuildMenus creates.
    BuildMenus();
    BindEvents();
    // The colour's ways in and out are added after the bar handlers exist, so a bar moved by them
    // updates the fields and the swatch.
    AddCapabilities();
    // Form_Load runs last, through RunHandler, once the menus and every handler are in place.
    frame::RunHandler([this] { Form_Load(); });
}

void Form1::BuildMenus()
{
    // The & makes A the menu's access key.
    QMenu* Arkiv = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    Arkiv->setObjectName(QStringLiteral("Arkiv"));
    // The contrast and pick commands come first, so Avsluta ends the menu.
    contrast_.AddTo(Arkiv);
    pick_.AddTo(Arkiv);
    // slut is kept as a member so that BindEvents can bind its click.
    slut = Arkiv->addAction(QStringLiteral("&Avsluta"));
    slut->setObjectName(QStringLiteral("slut"));
    // Hjälp is an action directly on the menu bar, with no menu under it; clicking it opens Form4,
    // as Om does.
    Hjälp = menuBar()->addAction(QStringLiteral("&Hjälp"));
    Hjälp->setObjectName(QStringLiteral("Hjälp"));
}

void Form1::BindEvents()
{
    frame::OnClick(Hjälp, [this] { Hjälp_Click(); });
    // Change and Scroll lead to the same update. Whichever the bar reports, its fields and the
    // swatch are redrawn.
    frame::OnChange(HScroll1, [this] { HScroll1_Change(); });
    frame::OnChange(HScroll2, [this] { HScroll2_Change(); });
    frame::OnChange(HScroll3, [this] { HScroll3_Change(); });
    frame::OnScroll(HScroll1, [this] { HScroll1_Scroll(); });
    frame::OnScroll(HScroll2, [this] { HScroll2_Scroll(); });
    frame::OnScroll(HScroll3, [this] { HScroll3_Scroll(); });
    frame::OnClick(Om, [this] { Om_Click(); });
    frame::OnClick(slut, [this] { slut_Click(); });
    // Each tick of Timer1 redraws the clock.
    frame::OnTimer(Timer1, [this] { Timer1_Timer(); });
    frame::OnClick(Avsluta, [this] { Avsluta_Click(); });
}

// The colour's ways in and out, each from its own room.
void Form1::AddCapabilities()
{
    // The three decimal fields; each moves only the bar of its colour.
    AddChannelEntry(Text1, HScroll1, ChannelBase::Decimal);
    AddChannelEntry(Text2, HScroll2, ChannelBase::Decimal);
    AddChannelEntry(Text3, HScroll3, ChannelBase::Decimal);
    // The three hex fields share those same bars, so both fields of a channel move one bar.
    AddChannelEntry(Text4, HScroll1, ChannelBase::Hex);
    AddChannelEntry(Text5, HScroll2, ChannelBase::Hex);
    AddChannelEntry(Text6, HScroll3, ChannelBase::Hex);
    AddCodeEntry(Text7, exchange_);
    // The copy-with-# command is made here and handed in, so the code field's menu and the window
    // share how it copies.
    AddCodeFieldMenu(Text7, NewCopyHashCommand(this, exchange_), exchange_, pick_);
    AddSwatchMenu(Kromalo, exchange_, pick_, contrast_);
    // Its menu is reached by keys too: after the bars, the other controls' order kept.
    frame::TakeFocusByTab(Kromalo);
    QWidget::setTabOrder(HScroll3, Kromalo);
}

void Form1::Form_Load()
{
    // The starting texts describe black: 0 in each decimal field and 00 in each hex field.
    Text1->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("0"));
    Text3->setText(QStringLiteral("0"));
    Text4->setText(QStringLiteral("00"));
    Text5->setText(QStringLiteral("00"));
    Text6->setText(QStringLiteral("00"));
    // The code is shown in its spaced form, one of the forms the code field reads back.
    Text7->setText(QStringLiteral("00 00 00"));
    Timer1->SetInterval(1);
    // The clock is set at once, so it does not wait empty for Timer1's first tick.
    Klocka.Set(frame::ClockText(frame::CurrentTime()));
}

void Form1::Hjälp_Click()
{
    // WindowReference loads Form4 only once. A later click restores the same window and brings it
    // forward, keeping what was typed into it.
    form4_.Show();
}

void Form1::HScroll1_Change()
{
    // Each handler names its own bar, so UpdateBar knows which channel moved.
    colour::UpdateBar(fields_, colour::Bar::HScroll1);
}

void Form1::HScroll2_Change()
{
    colour::UpdateBar(fields_, colour::Bar::HScroll2);
}

void Form1::HScroll3_Change()
{
    colour::UpdateBar(fields_, colour::Bar::HScroll3);
}

// Scroll does the same work as Change for the same bar.
void Form1::HScroll1_Scroll()
{
    colour::UpdateBar(fields_, colour::Bar::HScroll1);
}

void Form1::HScroll2_Scroll()
{
    colour::UpdateBar(fields_, colour::Bar::HScroll2);
}

void Form1::HScroll3_Scroll()
{
    colour::UpdateBar(fields_, colour::Bar::HScroll3);
}

void Form1::Om_Click()
{
    // Om and Hjälp share one Form4 through form4_, so neither opens a second.
    form4_.Show();
}

void Form1::slut_Click()
{
    // The menu's Avsluta unloads the form the same way the button does.
    Unload();
}

void Form1::Timer1_Timer()
{
    // The current time is read and formatted anew at each tick.
    Klocka.Set(frame::ClockText(frame::CurrentTime()));
}

void Form1::Avsluta_Click()
{
    // The button closes the form the same way slut does.
    Unload();
}
