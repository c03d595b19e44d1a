// SPDX-License-Identifier: MIT
#include "palette_window.h"

#include "contrast_grid.h"
#include "sheet_window.h"
#include "shown_swatch.h"

#include "colour/colour_exchange.h"
#include "desktop/note.h"
#include "eyedropper/swatch_pick.h"
#include "frame/events.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace palette {

namespace {

constexpr int kCodeColumn = 0;
constexpr int kNameColumn = 1;

// Both the open and save dialogs use these filters; saving then picks the form by the extension of
// the path chosen.
const QString kPaletteFiles
    = QStringLiteral("Paletter (*.gpl *.css *.scss *.json *.txt);;GIMP-palett (*.gpl);;CSS (*.css);;Sass (*.scss);;"
                     "Designtokens (*.json);;Lista med koder (*.txt)");

// The list, whose drags move a colour in the palette (not merely the row), and which takes
// a style sheet dropped on it.
class PaletteList final : public QTreeWidget
{
public:
    // The row dragged and where it goes, counted once the dragged row is out of the list.
    std::function<void(int from, int to)> moved;
    std::function<void(QDropEvent*)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Dragged files are taken for the window's drop; any other drag is the list's own move of
        // a row.
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
        else
            QTreeWidget::dragEnterEvent(event);
    }

    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
        else
            QTreeWidget::dragMoveEvent(event);
    }

    void dropEvent(QDropEvent* event) override
    {
        if (event->mimeData()->hasUrls()) {
            dropped(event);
            return;
        }
        const QModelIndex target = indexAt(event->position().toPoint());
        // Dropping on a row puts the colour before it, or after it where the indicator is below
        // it; a drop on no row puts it at the end.
        int to = target.isValid() ? target.row() : topLevelItemCount();
        if (target.isValid() && dropIndicatorPosition() == QAbstractItemView::BelowItem)
            ++to;
        const int from = currentIndex().row();
        // The tree then moves no row of its own; the rows are remade from the palette once the
        // change is made.
        event->setDropAction(Qt::IgnoreAction);  // the palette moves it, and the rows follow
        event->accept();
        if (from >= 0)
            moved(from, to > from ? to - 1 : to);
    }
};

}  // namespace

PaletteWindow::PaletteWindow(PaletteStore& store, colour::ColourExchange& exchange, JudgePair judge)
    : QWidget(nullptr, Qt::Window)
    , store_(store)
    , exchange_(exchange)
    , judge_(std::move(judge))
    , pick_(new eyedropper::SwatchPick(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Palett"));
    setWindowTitle(QStringLiteral("Palett – Kromalo"));
    setAcceptDrops(true);
    auto* list = new PaletteList;
    list_ = list;
    list_->setObjectName(QStringLiteral("Palettlista"));
    list_->setAccessibleName(QStringLiteral("Palettens färger"));
    list_->setHeaderLabels({QStringLiteral("Färg"), QStringLiteral("Namn")});
    list_->setRootIsDecorated(false);
    // Names are edited only through F2, which calls editItem.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->header()->setStretchLastSection(true);
    // Made once the drag is over: the rows are made anew, and the drag still holds them.
    list->moved = [this](int from, int to) {
        // A row number not in the palette is ignored.
        if (std::size_t(from) >= shown_.size())
            return;
        // The colour is copied now, so the queued change finds it by colour whatever happens to
        // the rows meanwhile.
        const PaletteColour moved = shown_[std::size_t(from)];
        QMetaObject::invokeMethod(
            this,
            [this, moved, to] {
                Make({PaletteChange::Kind::Move, moved, to, {}, {}}, moved.colour);
            },
            Qt::QueuedConnection);
    };
    list->dropped = [this](QDropEvent* event) { dropEvent(event); };
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { Send(list_->indexOfTopLevelItem(item)); });
    connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Rebuilding the rows in Refresh also signals itemChanged; filling_ keeps that from
        // reading as a rename, and only the name column counts.
        if (!filling_ && column == kNameColumn)
            Renamed(list_->indexOfTopLevelItem(item), item->text(kNameColumn));
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(BuildButtons());
    const auto key = [this](QKeySequence keys, QWidget* on, std::function<void()> run) {
        // Keys made on the list act only while the list or its editor has focus; undo and Escape
        // are made on the whole window.
        auto* shortcut = new QShortcut(keys, on, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, std::move(run));
    };
    key(Qt::Key_F2, list_, [this] {
        if (QTreeWidgetItem* item = list_->currentItem())
            list_->editItem(item, kNameColumn);
    });
    key(Qt::Key_Delete, list_, [this] { RemoveSelected(); });
    key(Qt::ALT | Qt::Key_Up, list_, [this] { MoveSelected(-1); });
    key(Qt::ALT | Qt::Key_Down, list_, [this] { MoveSelected(1); });
    key(Qt::CTRL | Qt::Key_Z, this, [this] { Undo(); });
    key(Qt::Key_Escape, this, [this] { close(); });
    // Changes written after waiting for the lock are shown; the destructor clears this, since the
    // store is only referred to and may outlive the window.
    store_.OnWritten([this] { Refresh(); });
    Refresh();
    resize(sizeHint().expandedTo(QSize(360, 420)));
}

PaletteWindow::~PaletteWindow()
{
    store_.OnWritten({});
}

QWidget* PaletteWindow::BuildButtons()
{
    auto* buttons = new QWidget;
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins({});
    const auto button = [this](const QString& text, const char* name, std::function<void()> click) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromUtf8(name));
        frame::OnClick(made, std::move(click));
        return made;
    };
    pickSwatch_ = new QLabel(this);
    pickSwatch_->setFixedSize(20, 20);
    pickSwatch_->setFrameShape(QFrame::Box);
    QPushButton* pick = button(QStringLiteral("&Hämta från skärmen"), "HämtaFrånSkärmen", [this] { PickFromScreen(); });
    auto* copyAs = new QPushButton(QStringLiteral("&Kopiera som"), this);
    copyAs->setObjectName(QStringLiteral("KopieraSom"));
    copyAs->setMenu(NewCopyAsMenu());
    grid->addWidget(button(QStringLiteral("&Lägg till"), "LäggTill",
                           [this] {
                               // Only the colour is set; the rest of ReadColour keeps its
                               // defaults.
                               colour::ReadColour shown;
                               shown.colour = exchange_.Shown();
                               Add(shown);
                           }),
                    0, 0);
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(pickSwatch_);
    pickRow->addWidget(pick, 1);
    grid->addLayout(pickRow, 0, 1);
    grid->addWidget(button(QStringLiteral("&Ta bort"), "TaBort", [this] { RemoveSelected(); }), 0, 2);
    grid->addWidget(button(QStringLiteral("&Öppna…"), "Öppna",
                           [this] {
                               const QString path = QFileDialog::getOpenFileName(
                                   this, QStringLiteral("Öppna palett"), {},
                                   kPaletteFiles + QStringLiteral(";;Stilmallar (*.css *.scss *.less *.html *.htm)"));
                               if (!path.isEmpty())
                                   Open(path);
                           }),
                    1, 0);
    grid->addWidget(button(QStringLiteral("Spara s&om…"), "SparaSom",
                           [this] {
                               const QString path = QFileDialog::getSaveFileName(
                                   this, QStringLiteral("Spara paletten"), QStringLiteral("palett.gpl"), kPaletteFiles);
                               if (!path.isEmpty())
                                   SaveAs(path);
                           }),
                    1, 1);
    grid->addWidget(copyAs, 1, 2);
    grid->addWidget(button(QStringLiteral("Från &stilmall…"), "FrånStilmall",
                           [this] {
                               const QString path = QFileDialog::getOpenFileName(
                                   this, QStringLiteral("Färger från en stilmall"), {},
                                   QStringLiteral("Stilmallar (*.css *.scss *.less *.html *.htm)"));
                               if (!path.isEmpty())
                                   ReadSheet(path);
                           }),
                    2, 0);
    grid->addWidget(button(QStringLiteral("Kontrast&rutnät…"), "Kontrastrutnät", [this] { ShowGrid(); }), 2, 1);
    return buttons;
}

QMenu* PaletteWindow::NewCopyAsMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("KopieraPalettenSom"));
    const std::pair<const char*, PaletteFormat> forms[] = {
        {"GIMP-palett", PaletteFormat::Gpl},      {"CSS-egenskaper", PaletteFormat::Css},
        {"Sass-variabler", PaletteFormat::Scss},  {"Designtokens (JSON)", PaletteFormat::Json},
        {"Lista med koder", PaletteFormat::Text},
    };
    for (const auto& [text, format] : forms) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        frame::OnClick(action, [this, format] {
            QStringList notes;
            // What is copied is the palette as shown; the notes say what the chosen form could not
            // keep.
            QApplication::clipboard()->setText(WritePalette(shown_, format, &notes));
            if (!notes.isEmpty())
                Note(notes.join(u' '));
        });
    }
    return menu;
}

void PaletteWindow::Refresh()
{
    const std::optional<std::size_t> selected = Selected();
    // The selection is kept by colour, not by row, since a change or another copy's write may move
    // the rows.
    const std::optional<colour::ReadColour> keep = selected ? std::optional(shown_[*selected].colour) : std::nullopt;
    shown_ = store_.Colours();
    filling_ = true;
    list_->clear();
    for (const PaletteColour& each : shown_) {
        auto* item = new QTreeWidgetItem(list_, {ColourText(each.colour), each.name});
        item->setIcon(kCodeColumn, ShownSwatch(each.colour));
        // Rows are not drop targets, so a drag lands between rows, which the list's dropEvent
        // counts on.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    }
    filling_ = false;
    if (keep)
        Select(*keep);
}

void PaletteWindow::Add(const colour::ReadColour& colour, const QString& name)
{
    // A colour already there is selected instead, and no change is made.
    if (IndexOf(shown_, colour)) {
        Select(colour);
        return;
    }
    // The place is the end as shown; Changed clamps it where the file now holds fewer colours.
    Make({PaletteChange::Kind::Insert, {colour, name}, int(shown_.size()), {}, {}}, colour);
}

void PaletteWindow::AddAll(const Palette& colours)
{
    Palette whole = shown_;
    for (const PaletteColour& each : colours)
        if (!IndexOf(whole, each.colour))
            whole.push_back(each);
    // All the new colours go in as one Replace, so one Ctrl+Z takes them out; with none new,
    // nothing is made.
    if (whole.size() != shown_.size())
        Make({PaletteChange::Kind::Replace, {}, 0, {}, whole}, std::nullopt);
}

void PaletteWindow::Make(const PaletteChange& change, std::optional<colour::ReadColour> select)
{
    // The undo is worked out from the palette as shown, before the store has the change.
    undo_.push_back(Undoing(shown_, change));
    store_.Make(change);
    Refresh();
    if (select)
        Select(*select);
}

void PaletteWindow::Undo()
{
    if (undo_.empty())
        return;
    const PaletteChange undo = undo_.back();
    undo_.pop_back();
    // The undo goes to the store, but not onto the stack itself, so undoing cannot itself be
    // undone.
    store_.Make(undo);
    Refresh();
    // The colour of a Remove is no longer there, and a Replace names none, so nothing is selected
    // then.
    if (undo.kind != PaletteChange::Kind::Replace && undo.kind != PaletteChange::Kind::Remove)
        Select(undo.colour.colour);
}

std::optional<std::size_t> PaletteWindow::Selected() const
{
    // Rows and shown_ are made together, but a row outside shown_ still gives none.
    const int row = list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    if (row < 0 || std::size_t(row) >= shown_.size())
        return std::nullopt;
    return std::size_t(row);
}

void PaletteWindow::Select(const colour::ReadColour& colour)
{
    if (const std::optional<std::size_t> index = IndexOf(shown_, colour)) {
        list_->setCurrentItem(list_->topLevelItem(int(*index)));
        list_->scrollToItem(list_->currentItem());
    }
}

// The bars take the colour as it is; a page would lay a translucent one over what lies below.
void PaletteWindow::Send(int row)
{
    // A row outside the palette sends nothing.
    if (row >= 0 && std::size_t(row) < shown_.size())
        exchange_.Take(shown_[std::size_t(row)].colour.colour);
}

void PaletteWindow::RemoveSelected()
{
    const std::optional<std::size_t> selected = Selected();
    if (!selected)
        return;
    // The next colour is selected in its place, or the one before at the end.
    const std::size_t next
        = *selected + 1 < shown_.size() ? *selected + 1 : *selected - std::min<std::size_t>(*selected, 1);
    const std::optional<colour::ReadColour> then
        = next != *selected ? std::optional(shown_[next].colour) : std::nullopt;
    Make({PaletteChange::Kind::Remove, shown_[*selected], 0, {}, {}}, then);
}

void PaletteWindow::MoveSelected(int step)
{
    const std::optional<std::size_t> selected = Selected();
    if (!selected)
        return;
    const int to = int(*selected) + step;
    // At either end a step past it does nothing.
    if (to < 0 || std::size_t(to) >= shown_.size())
        return;
    Make({PaletteChange::Kind::Move, shown_[*selected], to, {}, {}}, shown_[*selected].colour);
}

void PaletteWindow::Renamed(int row, const QString& name)
{
    // Names are kept trimmed; an edit that leaves the trimmed name as it was makes no change.
    if (row < 0 || std::size_t(row) >= shown_.size() || shown_[std::size_t(row)].name == name.trimmed())
        return;
    const PaletteChange change{PaletteChange::Kind::Rename, shown_[std::size_t(row)], 0, name.trimmed(), {}};
    undo_.push_back(Undoing(shown_, change));
    store_.Make(change);
    // shown_ takes the new name at once, so a second edit before the rows are remade compares
    // against it.
    shown_ = Changed(shown_, change);
    // The rows are made anew once the view is out of the edit's signal, whose row it holds.
    QMetaObject::invokeMethod(
        this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// The colour taken is added; the swatch beside the command previews it meanwhile.
void PaletteWindow::PickFromScreen()
{
    pick_->Start(pickSwatch_, pickSwatch_, [this](colour::ColourValue taken) {
        // The colour taken is kept by the exchange too, and then added as any other colour.
        exchange_.Remember(taken);
        colour::ReadColour added;
        added.colour = taken;
        Add(added);
    });
}

void PaletteWindow::Open(const QString& path)
{
    const FileContents contents = ReadTextFile(path);
    if (!contents.bytes) {
        // A file that cannot be read as text changes nothing; the note says why.
        Note(contents.why);
        return;
    }
    const ReadPalette read = ReadPaletteFile(*contents.bytes, path);
    if (!read.palette) {
        Note(QStringLiteral("%1: %2").arg(path, read.why));
        return;
    }
    Palette unique;
    // Duplicates in the file are dropped, the first kept, as the store keeps each colour once.
    for (const PaletteColour& each : *read.palette)
        if (!IndexOf(unique, each.colour))
            unique.push_back(each);
    // The palette read replaces the whole one as a single change, so one Ctrl+Z brings back what
    // it was.
    Make({PaletteChange::Kind::Replace, {}, 0, {}, unique}, std::nullopt);
    QStringList notes = read.notes;
    // A file cut at kLargestFile is still read, with a note that it was read only in part.
    if (contents.cut)
        notes << CutNote(path);
    if (!notes.isEmpty())
        Note(notes.join(u' '));
}

bool PaletteWindow::SaveAs(const QString& path)
{
    QStringList notes;
    // QSaveFile writes aside and replaces the file only at commit, so a failed write leaves what
    // was at the path as it was.
    QSaveFile file(path);
    // The palette is written only once the file opens, and committed only once the write succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(WritePalette(shown_, FormatOfFile(path), &notes).toUtf8()) < 0
        || !file.commit()) {
        Note(QStringLiteral("Paletten kunde inte sparas i %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (!notes.isEmpty())
        Note(notes.join(u' '));
    return true;
}

void PaletteWindow::ReadSheet(const QString& path)
{
    auto* sheet = new SheetWindow(
        path, judge_, [this](const Palette& colours) { AddAll(colours); }, this);
    sheet->show();
}

void PaletteWindow::ShowGrid()
{
    // The grid judges the palette as shown when it is opened.
    auto* grid = new ContrastGrid(shown_, judge_, this);
    grid->show();
}

void PaletteWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only dropped files are taken; other drags on the window are refused.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

// A style sheet dropped is read for its colours; a palette file, into the palette.
void PaletteWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first file dropped is read, and only where it is local.
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString path = urls.front().toLocalFile();
    // A style sheet by its extension is opened in a sheet window; any other file is read as a
    // palette.
    if (SheetKindOfFile(path))
        ReadSheet(path);
    else
        Open(path);
}

void PaletteWindow::Note(const QString& note)
{
    // Notes are shown by the list.
    desktop::ShowNote(list_, note);
}

}  // namespace palette
