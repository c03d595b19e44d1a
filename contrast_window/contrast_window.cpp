// SPDX-License-Identifier: MIT
#include "contrast_window.h"

#include "colour/colour_exchange.h"
#include "colour/contrast.h"
#include "colour_in/code_reading.h"
#include "colour_out/contrast_texts.h"
#include "desktop/keyboard_reach.h"
#include "desktop/note.h"
#include "desktop/within_area.h"
#include "eyedropper/swatch_pick.h"
#include "frame/appearance.h"
#include "frame/events.h"
#include "frame/text_field.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// pair_ points at the command's pair, which this window edits in place until PickerClosed. pick_
// is a child widget and is deleted with the window.
ContrastWindow::ContrastWindow(ContrastPair& pair, colour::ColourExchange& exchange)
    : QWidget(nullptr, Qt::Window)
    , pair_(&pair)
    , exchange_(&exchange)
    , pick_(new eyedropper::SwatchPick(this))
{
    // A closed window deletes itself, which clears the command's QPointer, so the next Open builds
    // a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Kontrast"));
    setWindowTitle(QStringLiteral("Kontrast – Kromalo"));
    auto* layout = new QVBoxLayout(this);
    auto* slots = new QGridLayout;
    // The text slot takes grid row 0 and the background slot row 1.
    text_ = BuildSlot(slots, 0, Slot::Text);
    background_ = BuildSlot(slots, 1, Slot::Background);
    layout->addLayout(slots);
    auto* swap = new QPushButton(QStringLiteral("B&yt text och bakgrund"), this);
    swap->setObjectName(QStringLiteral("Byt"));
    frame::OnClick(swap, [this] {
        // The colours and their opacities are swapped together, so each colour keeps its own
        // opacity.
        std::swap(pair_->text, pair_->background);
        std::swap(pair_->textAlpha, pair_->backgroundAlpha);
        Update();
    });
    layout->addWidget(swap, 0, Qt::AlignLeft);
    layout->addWidget(BuildSample());
    layout->addWidget(BuildResults());
    // Escape closes the window, which, with WA_DeleteOnClose, also deletes it.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    desktop::AddContextMenuKey(this);
    // Fills the swatches, codes, sample and results from the starting pair before the window is
    // shown.
    Update();
}

ContrastWindow::~ContrastWindow() = default;

void ContrastWindow::SetText(colour::ColourValue colour)
{
    Set(Slot::Text, colour);
}

void ContrastWindow::SetBackground(colour::ColourValue colour)
{
    Set(Slot::Background, colour);
}

void ContrastWindow::SetPair(const colour::ReadColour& text, const colour::ReadColour& background)
{
    pair_->text = text.colour;
    pair_->textAlpha = text.alpha;
    pair_->background = background.colour;
    pair_->backgroundAlpha = background.alpha;
    Update();
}

void ContrastWindow::ShowBeside(const QWidget* window)
{
    // Not adjustSize(), which holds a window to two thirds of its screen.
    resize(sizeHint());
    desktop::ShowBeside(this, window);
}

// Once shown with its frame, and as more suggestions make it grow, it is kept whole on its
// screen: the frame a window manager puts round it is known only then.
void ContrastWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Deferred to the next turn of the event loop so that frameGeometry includes the new size. The
    // window is moved only when it is visible and sticks out of the screen's available area. pos
    // is shifted by the same offset that brings the frame whole within that area.
    QTimer::singleShot(0, this, [this] {
        const QRect area = screen()->availableGeometry();
        if (isVisible() && !area.contains(frameGeometry()))
            move(pos() + desktop::WholeWithin(frameGeometry(), area).topLeft() - frameGeometry().topLeft());
    });
}

void ContrastWindow::PickerClosed()
{
    // The pair is copied before pair_ is repointed: this is called from the command's destructor,
    // and the command's pair goes away with the command.
    ownPair_ = *pair_;
    pair_ = &ownPair_;
    // After this, PickInto checks exchange_ before using it, and the buttons below, whose clicks
    // use exchange_, are disabled.
    exchange_ = nullptr;
    // Ctrl+P was the picker's; it now takes a colour into the slot in focus, the text's else.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this), &QShortcut::activated, this, [this] {
        // These are the background row's focusable controls. Focus on any of them sends Ctrl+P
        // into the background slot; focus anywhere else sends it into the text slot.
        const std::initializer_list<QWidget*> background{background_.code, background_.fromPicker, background_.pick,
                                                         background_.toPicker};
        const bool inBackground = std::ranges::any_of(background, [](const QWidget* c) { return c->hasFocus(); });
        PickInto(inBackground ? Slot::Background : Slot::Text);
    });
    const QString why = QStringLiteral("Färgväljarens fönster är stängt.");
    for (const SlotControls* controls : {&text_, &background_})
        for (QPushButton* button : {controls->fromPicker, controls->toPicker}) {
            button->setEnabled(false);
            button->setToolTip(why);
            // The reason is appended to each button's accessible description, so a screen reader
            // also says why the button is greyed.
            button->setAccessibleDescription(button->accessibleDescription() + QStringLiteral(". ") + why);
        }
}

// One row of the slots: its name, swatch and code, and where its colour comes from and goes.
ContrastWindow::SlotControls ContrastWindow::BuildSlot(QGridLayout* grid, int row, Slot slot)
{
    const bool text = slot == Slot::Text;
    auto* name = new QLabel(text ? QStringLiteral("&Text") : QStringLiteral("&Bakgrund"), this);
    SlotControls controls;
    controls.swatch = new QLabel(this);
    controls.swatch->setFixedSize(48, 24);
    controls.swatch->setAutoFillBackground(true);
    controls.swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    controls.swatch->setAccessibleName(text ? QStringLiteral("Textfärg") : QStringLiteral("Bakgrundsfärg"));
    controls.code = new frame::TextField(QString(), this);
    controls.code->setObjectName(text ? QStringLiteral("TextKod") : QStringLiteral("BakgrundKod"));
    controls.code->setAccessibleName(text ? QStringLiteral("Textfärg, kod") : QStringLiteral("Bakgrundsfärg, kod"));
    name->setBuddy(controls.code);
    // Return in the code field reads the typed code together with its opacity. If the code does
    // not read, nothing is set.
    connect(controls.code, &QLineEdit::returnPressed, this, [this, slot] {
        frame::RunHandler([this, slot] {
            auto* field = ControlsOf(slot).code;
            if (const auto read = ReadTranslucentCode(field, field->text(), CodeSource::Typed))
                Set(slot, read->colour, read->alpha);
        });
    });
    // The two rows use different mnemonic letters, so each Alt key reaches exactly one button in
    // the window.
    controls.fromPicker
        = new QPushButton(text ? QStringLiteral("&Från färgväljaren") : QStringLiteral("Frå&n färgväljaren"), this);
    controls.pick
        = new QPushButton(text ? QStringLiteral("&Hämta från skärmen") : QStringLiteral("Hä&mta från skärmen"), this);
    controls.toPicker
        = new QPushButton(text ? QStringLiteral("T&ill färgväljaren") : QStringLiteral("Till fär&gväljaren"), this);
    // The button texts are the same in both rows, so the accessible description names which colour
    // a button acts on.
    for (QPushButton* button : {controls.fromPicker, controls.pick, controls.toPicker})
        button->setAccessibleDescription(text ? QStringLiteral("Textfärgen") : QStringLiteral("Bakgrundsfärgen"));
    // These two clicks use exchange_, which is why PickerClosed disables both buttons.
    frame::OnClick(controls.fromPicker, [this, slot] { Set(slot, exchange_->Shown()); });
    frame::OnClick(controls.pick, [this, slot] { PickInto(slot); });
    frame::OnClick(controls.toPicker, [this, slot] { exchange_->Take(ColourOf(slot)); });
    // Controls fill columns 0 to 5 in this order: name, swatch, code, from the picker, pick from
    // screen, to the picker.
    int column = 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{name, controls.swatch, controls.code, controls.fromPicker, controls.pick,
                                         controls.toPicker})
        grid->addWidget(control, row, column++);
    return controls;
}

QWidget* ContrastWindow::BuildSample()
{
    sample_ = new QWidget(this);
    sample_->setObjectName(QStringLiteral("Prov"));
    sample_->setAutoFillBackground(true);
    sample_->setAccessibleName(QStringLiteral("Prov på texten mot bakgrunden"));
    auto* lines = new QVBoxLayout(sample_);
    // As a page shows them: 24 and 16 CSS pixels, and 14 points in bold (18.66 pixels).
    const std::tuple<const char16_t*, qreal, bool> kinds[] = {
        {u"Rubriken syns på långt håll", 18, false},
        {u"Brödtexten ska gå att läsa utan möda, också i skymningen.", 12, false},
        {u"Fet text i 14 punkter räknas som stor text.", 14, true},
    };
    // Sizes are in points at 4/3 CSS pixel per point: 18 × 4/3 = 24 px, 12 × 4/3 = 16 px, and 14 ×
    // 4/3 ≈ 18.67 px.
    for (const auto& [line, points, bold] : kinds) {
        auto* label = new QLabel(QString::fromUtf16(line), sample_);
        QFont font = label->font();
        font.setPointSizeF(points);
        font.setBold(bold);
        label->setFont(font);
        lines->addWidget(label);
        // sampleLines_ is kept so that Update can recolour each line's text.
        sampleLines_ << label;
    }
    return sample_;
}

QWidget* ContrastWindow::BuildResults()
{
    results_ = new QWidget(this);
    results_->setObjectName(QStringLiteral("Resultat"));
    results_->setAccessibleName(QStringLiteral("Resultat"));
    auto* layout = new QVBoxLayout(results_);
    // No margins, so the results line up with the controls above them.
    layout->setContentsMargins(0, 0, 0, 0);
    // WCAG 2 beside APCA, so that the window fits a small screen.
    laid_ = new QLabel(results_);
    layout->addWidget(laid_);
    auto* verdicts = new QHBoxLayout;
    // Each verdict label is built through a pointer to its member, so both get the same setup.
    // Their text can be selected and copied.
    for (QLabel** verdict : {&wcagVerdict_, &apcaVerdict_}) {
        *verdict = new QLabel(results_);
        (*verdict)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        (*verdict)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        verdicts->addWidget(*verdict);
    }
    layout->addLayout(verdicts);
    suggestions_ = new QGroupBox(QStringLiteral("Föreslå en textfärg som klarar det"), results_);
    suggestions_->setObjectName(QStringLiteral("Förslag"));
    suggestionsGrid_ = new QGridLayout(suggestions_);
    layout->addWidget(suggestions_);
    return results_;
}

// Returns a reference, so Set writes through to whichever pair pair_ points at, the command's or
// the window's own.
colour::ColourValue& ContrastWindow::ColourOf(Slot slot)
{
    return slot == Slot::Text ? pair_->text : pair_->background;
}

ContrastWindow::SlotControls& ContrastWindow::ControlsOf(Slot slot)
{
    return slot == Slot::Text ? text_ : background_;
}

double& ContrastWindow::AlphaOf(Slot slot)
{
    return slot == Slot::Text ? pair_->textAlpha : pair_->backgroundAlpha;
}

// alpha defaults to 1, so a colour taken from the picker, the screen or a suggestion is opaque and
// replaces any opacity typed earlier.
void ContrastWindow::Set(Slot slot, colour::ColourValue colour, double alpha)
{
    ColourOf(slot) = colour;
    AlphaOf(slot) = alpha;
    Update();
}

// The eyedropper of the main window, into this slot: its swatch previews the colour under
// the pointer, and a cancel puts it back.
void ContrastWindow::PickInto(Slot slot)
{
    const SlotControls& controls = ControlsOf(slot);
    pick_->Start(controls.swatch, controls.pick, [this, slot](colour::ColourValue colour) {
        // While the picker lasts, a colour taken from the screen is also remembered there; after
        // PickerClosed, only the slot is set.
        if (exchange_)
            exchange_->Remember(colour);
        Set(slot, colour);
    });
}

// Everything is judged as the page shows it, translucent colours laid over what lies below;
// the swatches and the sample show them so too.
void ContrastWindow::Update()
{
    // report_ is kept as a member because ShowSuggestions reads its suggestions after this call.
    report_ = colour::Judge(colour::AsShown(pair_->text, pair_->textAlpha, pair_->background, pair_->backgroundAlpha));
    const colour::ShownPair& shown = report_.shown;
    for (const Slot slot : {Slot::Text, Slot::Background}) {
        const SlotControls& controls = ControlsOf(slot);
        // The code is built from the stored colour and opacity, whereas the swatch shows the
        // composited colour. Setting the field's text replaces whatever was typed with this code.
        const QString code = TranslucentCode({ColourOf(slot), false, AlphaOf(slot)});
        frame::SetBackColour(controls.swatch, slot == Slot::Text ? shown.text : shown.background);
        controls.swatch->setAccessibleDescription(QStringLiteral("Färgkod %1").arg(code));
        controls.code->setText(code);
    }
    frame::SetBackColour(sample_, shown.background);
    for (QLabel* line : std::as_const(sampleLines_))
        frame::SetForeColour(line, shown.text);

    const QStringList laid = LaidLines(shown);
    const QStringList wcagLines = WcagLines(report_);
    const QStringList apcaLines = ApcaLines(report_);
    laid_->setText(laid.join(u'\n'));
    // The label for how the colours are laid over each other is hidden when it has no lines.
    laid_->setVisible(!laid.isEmpty());
    wcagVerdict_->setText(wcagLines.join(u'\n'));
    apcaVerdict_->setText(apcaLines.join(u'\n'));
    // All result lines are joined with ". " into one accessible description, so they are read as
    // sentences.
    results_->setAccessibleDescription((laid + wcagLines + apcaLines).join(QStringLiteral(". ")));
    ShowSuggestions();
}

// For each ratio that a use fails, the nearest text colours that reach it, lighter and darker.
void ContrastWindow::ShowSuggestions()
{
    // Later: one of them may be the button whose click is being handled.
    while (QLayoutItem* item = suggestionsGrid_->takeAt(0)) {
        // Each old widget is hidden at once so it leaves the view now. deleteLater waits until the
        // current click handler has returned, and delete frees only the layout item.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    int row = 0;
    for (const colour::Suggestions& suggestions : report_.suggestions) {
        // Column 0 holds the threshold. Lighter and darker buttons then fill columns 1 and 2, and
        // a missing suggestion takes no column.
        suggestionsGrid_->addWidget(new QLabel(ThresholdText(suggestions.threshold), suggestions_), row, 0);
        int column = 1;
        for (const auto& [suggested, way] : {std::pair{suggestions.lighter, colour::Lighter::Yes},
                                             std::pair{suggestions.darker, colour::Lighter::No}}) {
            if (!suggested)
                continue;
            auto* choose = new QPushButton(frame::SwatchIcon(*suggested), SuggestionText(way, *suggested, report_),
                                           suggestions_);
            choose->setObjectName(QStringLiteral("Förslag"));
            // The colour is captured by value because every Update rebuilds these buttons. A click
            // sets an opaque text colour, and that rebuild deletes this button later.
            frame::OnClick(choose, [this, colour = *suggested] { Set(Slot::Text, colour); });
            suggestionsGrid_->addWidget(choose, row, column++);
        }
        // If column is still 1, neither a lighter nor a darker colour reaches the threshold, so
        // the row says so instead.
        if (column == 1)
            suggestionsGrid_->addWidget(new QLabel(NoneReaches(suggestions.threshold), suggestions_), row, column);
        ++row;
    }
    // With no rows, the whole group is hidden.
    suggestions_->setVisible(row > 0);
}
