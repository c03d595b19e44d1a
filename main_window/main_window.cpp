// SPDX-License-Identifier: MIT
#include "main_window.h"

#include "context_menus.h"

#include "about_window/about_window.h"
#include "colour/colour_bar_update.h"
#include "colour_in/field_entry.h"
#include "colour_out/copy_commands.h"
#include "desktop/keyboard_reach.h"
#include "frame/clock.h"
#include "frame/events.h"
#include "frame/forms_timer.h"
#include "frame/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace {

using frame::Alignment;
using frame::ControlKind;
using namespace frame::colours;

// Keeps the layout rows short; a font is regular unless bold is asked for.
constexpr frame::FontSpec Arial(qreal points, bool bold = false)
{
    return {u"Arial", points, bold};
}

constexpr frame::FontSpec MsSansSerif(qreal points, bool bold = false)
{
    return {u"MS Sans Serif", points, bold};
}

// The layout tables keep a row to a control.
// clang-format off
const frame::FormSpec kMainWindow{
    .title = u"Kromalo by Tessmar, Ulvby",
    .back = PaleYellow,
    .clientArea = {3780, 2535, 8550, 2550},
    .icon = u":/icons/kromalo",
};

// In creation order, which is also the stacking order: the bars lie over the letter labels.
const frame::ControlSpec kControls[] = {
    {.name = "quitButton", .kind = ControlKind::CommandButton, .rect = {120, 120, 1095, 375}, .text = u"AVSLUTA",
     .font = Arial(9), .tabIndex = 0, .accessibleName = u"Avsluta"},
    {.name = "clock", .kind = ControlKind::Label, .rect = {120, 600, 1095, 375}, .font = Arial(12),
     .alignment = Alignment::Centre, .framed = true, .tabIndex = 3, .accessibleDescription = u"clock"},
    {.name = "copyrightLabel", .kind = ControlKind::Label, .rect = {120, 1080, 1095, 375}, .text = u"© Tessmar",
     .back = Blue, .fore = HighlightText, .font = Arial(9.75, true), .alignment = Alignment::Left,
     .framed = true, .tabIndex = 2},
    {.name = "aboutButton", .kind = ControlKind::CommandButton, .rect = {240, 1680, 615, 495}, .text = u"Om..",
     .tabIndex = 5, .accessibleName = u"Om Kromalo"},
    {.name = "swatchHeading", .kind = ControlKind::Label, .rect = {1440, 120, 1695, 375}, .text = u"Färgprov",
     .back = Navy, .fore = Yellow, .font = Arial(12, true), .alignment = Alignment::Centre, .framed = true,
     .tabIndex = 19},
    {.name = "swatch", .kind = ControlKind::Label, .rect = {1440, 480, 1695, 1905}, .back = White,
     .fore = White, .font = Arial(21.75, true), .alignment = Alignment::Centre, .framed = true, .tabIndex = 1,
     .accessibleName = u"Färgprov"},
    {.name = "barsHeading", .kind = ControlKind::Label, .rect = {3600, 120, 3015, 375},
     .text = u"Välj färg med draglisterna", .back = Highlight, .fore = LightYellow, .font = Arial(12, true),
     .alignment = Alignment::Centre, .framed = true, .tabIndex = 4},
    {.name = "redLetter", .kind = ControlKind::Label, .rect = {3240, 480, 375, 300}, .text = u"R", .back = Red,
     .fore = HighlightText, .font = MsSansSerif(9.75, true), .alignment = Alignment::Centre, .tabIndex = 9,
     .accessibleName = u"Röd"},
    {.name = "greenLetter", .kind = ControlKind::Label, .rect = {3240, 960, 375, 300}, .text = u"G", .back = Green,
     .fore = HighlightText, .font = MsSansSerif(9.75, true), .alignment = Alignment::Centre, .tabIndex = 10,
     .accessibleName = u"Grön"},
    {.name = "blueLetter", .kind = ControlKind::Label, .rect = {3240, 1440, 375, 300}, .text = u"B", .back = Blue,
     .fore = HighlightText, .font = MsSansSerif(9.75, true), .alignment = Alignment::Centre, .tabIndex = 11,
     .accessibleName = u"Blå"},
    {.name = "redBar", .kind = ControlKind::HScrollBar, .rect = {3600, 480, 3015, 300}, .tabIndex = 6,
     .accessibleName = u"Röd"},
    {.name = "greenBar", .kind = ControlKind::HScrollBar, .rect = {3600, 960, 3015, 300}, .tabIndex = 7,
     .accessibleName = u"Grön"},
    {.name = "blueBar", .kind = ControlKind::HScrollBar, .rect = {3600, 1440, 3015, 300}, .tabIndex = 8,
     .accessibleName = u"Blå"},
    {.name = "decimalHeading", .kind = ControlKind::Label, .rect = {6720, 120, 735, 255}, .text = u"Decimalt",
     .back = DarkBlue, .fore = Yellow, .font = Arial(8.25), .alignment = Alignment::Centre, .tabIndex = 21},
    {.name = "redDecimalField", .kind = ControlKind::TextField, .rect = {6840, 480, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Right, .tabIndex = 12, .accessibleName = u"Röd, decimalt"},
    {.name = "greenDecimalField", .kind = ControlKind::TextField, .rect = {6840, 960, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Right, .tabIndex = 13, .accessibleName = u"Grön, decimalt"},
    {.name = "blueDecimalField", .kind = ControlKind::TextField, .rect = {6840, 1440, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Right, .tabIndex = 14, .accessibleName = u"Blå, decimalt"},
    {.name = "hexHeading", .kind = ControlKind::Label, .rect = {7560, 120, 855, 255}, .text = u"Hex.värde",
     .back = DarkBlue, .fore = Yellow, .font = Arial(8.25), .alignment = Alignment::Centre, .tabIndex = 22},
    {.name = "redHexField", .kind = ControlKind::TextField, .rect = {7680, 480, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Centre, .tabIndex = 15, .accessibleName = u"Röd, hexadecimalt"},
    {.name = "greenHexField", .kind = ControlKind::TextField, .rect = {7680, 960, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Centre, .tabIndex = 16, .accessibleName = u"Grön, hexadecimalt"},
    {.name = "blueHexField", .kind = ControlKind::TextField, .rect = {7680, 1440, 500, 360}, .font = Arial(9.75),
     .alignment = Alignment::Centre, .tabIndex = 17, .accessibleName = u"Blå, hexadecimalt"},
    {.name = "codeHeading", .kind = ControlKind::Label, .rect = {4680, 2040, 2055, 405}, .text = u"Hexadecimal kod: ",
     .back = Navy, .fore = Yellow, .font = Arial(11.25, true), .alignment = Alignment::Centre, .framed = true,
     .tabIndex = 18},
    {.name = "codeField", .kind = ControlKind::TextField, .rect = {6840, 2040, 1335, 405}, .font = Arial(12, true),
     .alignment = Alignment::Centre, .tabIndex = 20, .accessibleName = u"Hexadecimal kod"},
};
// clang-format on

}  // namespace

// The members are built in the header's declaration order, after the base Form has made every
// control from kControls. That order matters: the control pointers must exist before fields_,
// fields_ before exchange_, and exchange_ before the commands that hold it. The clock caption is
// built from its QLabel, and the timer is parented to the window.
MainWindow::MainWindow(frame::WindowReference<AboutWindow>& aboutWindow)
    : Form(kMainWindow, kControls)
    , aboutWindow_(aboutWindow)
    , quitButton(Controls().Get<QPushButton>("quitButton"))
    , aboutButton(Controls().Get<QPushButton>("aboutButton"))
    , swatch(Controls().Get<QLabel>("swatch"))
    , redBar(Controls().Get<QScrollBar>("redBar"))
    , greenBar(Controls().Get<QScrollBar>("greenBar"))
    , blueBar(Controls().Get<QScrollBar>("blueBar"))
    , redDecimalField(Controls().Get<QLineEdit>("redDecimalField"))
    , greenDecimalField(Controls().Get<QLineEdit>("greenDecimalField"))
    , blueDecimalField(Controls().Get<QLineEdit>("blueDecimalField"))
    , redHexField(Controls().Get<QLineEdit>("redHexField"))
    , greenHexField(Controls().Get<QLineEdit>("greenHexField"))
    , blueHexField(Controls().Get<QLineEdit>("blueHexField"))
    , codeField(Controls().Get<frame::TextField>("codeField"))
    , clock(Controls().Get<QLabel>("clock"))
    , clockTimer(new frame::FormsTimer(this))
    , fields_({redBar, greenBar, blueBar},
              {redDecimalField, greenDecimalField, blueDecimalField, redHexField, greenHexField, blueHexField,
               codeField},
              swatch)
    , exchange_(fields_, {redBar, greenBar, blueBar}, swatch)
    , pick_(this, swatch, exchange_)
    , contrast_(this, exchange_)
    , palette_(this, exchange_, [this](const colour::ReadColour& text, const colour::ReadColour& background) {
        // The palette hands a text and background pair to the contrast command. contrast_ is
        // declared before palette_, so it already exists when this lambda is stored.
        contrast_.Judge(text, background);
    })
{
    // Menus come first because BindEvents needs quitCommand and helpCommand to exist. Loading runs
    // last, so the timer it starts already has its handler.
    BuildMenus();
    BindEvents();
    AddCapabilities();
    frame::RunHandler([this] { OnLoad(); });
}

void MainWindow::BuildMenus()
{
    // The & makes Alt+A open this menu; the tests then press A to reach Avsluta.
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Arkiv"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    // The insertion order gives contrast, pick and palette above the quit command; the tests
    // expect four entries with quit last.
    contrast_.AddTo(fileMenu);
    pick_.AddTo(fileMenu);
    palette_.AddTo(fileMenu);
    // The object names set here are what the tests and findChild look up.
    quitCommand = fileMenu->addAction(QStringLiteral("&Avsluta"));
    quitCommand->setObjectName(QStringLiteral("quitCommand"));
    // Hjälp is a bare action on the menu bar with no submenu, so Alt+H runs it directly.
    helpCommand = menuBar()->addAction(QStringLiteral("&Hjälp"));
    helpCommand->setObjectName(QStringLiteral("helpCommand"));
}

// Each bar runs its update on every step of a drag (Scroll) and once more when it settles
// (Change).
void MainWindow::BindEvents()
{
    // Each bar is paired with its channel, and the lambdas capture the channel by value, so each
    // handler knows which bar moved.
    for (const auto& [bar, channel] : {std::pair{redBar, colour::Bar::Red}, std::pair{greenBar, colour::Bar::Green},
                                       std::pair{blueBar, colour::Bar::Blue}}) {
        // Both events lead to the same update from the bar's current value. The settling Change
        // therefore repeats the result of the drag's last step.
        frame::OnChange(bar, [this, channel] { OnBarMoved(channel); });
        frame::OnScroll(bar, [this, channel] { OnBarMoved(channel); });
    }
    // The Om button and the Hjälp action share ShowAbout. Quitting likewise shares Unload, whether
    // it starts from the button or from Arkiv's Avsluta.
    frame::OnClick(aboutButton, [this] { ShowAbout(); });
    frame::OnClick(helpCommand, [this] { ShowAbout(); });
    frame::OnClick(quitButton, [this] { Unload(); });
    frame::OnClick(quitCommand, [this] { Unload(); });
    frame::OnTimer(clockTimer, [this] { OnClockTick(); });
}

// The colour's ways in and out, each from its own room.
void MainWindow::AddCapabilities()
{
    // Each decimal field and each hex field is tied to the bar of its own channel; ChannelBase
    // picks how the text is read.
    AddChannelEntry(redDecimalField, redBar, ChannelBase::Decimal);
    AddChannelEntry(greenDecimalField, greenBar, ChannelBase::Decimal);
    AddChannelEntry(blueDecimalField, blueBar, ChannelBase::Decimal);
    AddChannelEntry(redHexField, redBar, ChannelBase::Hex);
    AddChannelEntry(greenHexField, greenBar, ChannelBase::Hex);
    AddChannelEntry(blueHexField, blueBar, ChannelBase::Hex);
    // The code field's entry goes through the exchange, which can move all three bars at once.
    AddCodeEntry(codeField, exchange_);
    // The copy-with-hash command is made here for the code field's menu; the tests find it as
    // KopieraMedHash, with Ctrl+Shift+C.
    AddCodeFieldMenu(codeField, NewCopyHashCommand(this, exchange_), exchange_, pick_);
    // The swatch menu gets the eyedropper, contrast and palette commands, all working through the
    // same exchange.
    AddSwatchMenu(swatch, exchange_, pick_, contrast_, palette_);
    // Its menu is reached by keys too: after the bars, the other controls' order kept.
    desktop::TakeFocusByTab(swatch);
    // Puts the swatch straight after the blue bar. The tests expect the order: buttons, bars,
    // swatch, decimal fields, hex fields, code field.
    QWidget::setTabOrder(blueBar, swatch);
}

void MainWindow::OnLoad()
{
    // The texts are written directly instead of through a bar update. The swatch therefore stays
    // white, and the code keeps its spaced form "00 00 00" until a bar moves.
    for (QLineEdit* decimal : {redDecimalField, greenDecimalField, blueDecimalField})
        decimal->setText(QStringLiteral("0"));
    for (QLineEdit* hex : {redHexField, greenHexField, blueHexField})
        hex->setText(QStringLiteral("00"));
    codeField->setText(QStringLiteral("00 00 00"));
    // The timer is started, and then one tick is run at once, so the clock shows the time without
    // waiting for the first interval.
    clockTimer->SetInterval(1);
    OnClockTick();
}

void MainWindow::OnBarMoved(colour::Bar bar)
{
    // The update reads the bars and fields through fields_ and writes the fields and the swatch
    // back. Text typed into another channel's field can therefore shape the result.
    colour::UpdateBar(fields_, bar);
}

void MainWindow::OnClockTick()
{
    // The clock is rewritten in full on each tick from the current time.
    clock.Set(frame::ClockText(frame::CurrentTime()));
}

void MainWindow::ShowAbout()
{
    // The tests expect one about window however often this runs, and a fresh one after the old one
    // is closed.
    aboutWindow_.Show();
}
