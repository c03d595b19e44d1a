// SPDX-License-Identifier: MIT
#include "sheet_window.h"

#include "audit_texts.h"
#include "shown_swatch.h"

#include "colour/contrast.h"
#include "colour_out/contrast_texts.h"
#include "frame/events.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <memory>

namespace palette {

namespace {

// A row shows the first lines a colour is used on; the command line's audit gives them all.
constexpr std::size_t kLinesShown = 20;

// Takes at most kLinesShown numbers and joins them with commas. A longer list also gets the full
// count, so 25 lines show the first 20 followed by " … (25 rader)". An empty list gives an empty
// string.
QString LinesText(const std::vector<int>& lines)
{
    QStringList numbers;
    for (std::size_t index = 0; index < std::min(lines.size(), kLinesShown); ++index)
        numbers << QString::number(lines[index]);
    QString text = numbers.join(QStringLiteral(", "));
    if (lines.size() > kLinesShown)
        text += QStringLiteral(" … (%1 rader)").arg(lines.size());
    return text;
}

// Besides the four texts and the swatch, the row stores the raw colour value under Qt::UserRole
// and the alpha under Qt::UserRole + 1. Chosen reads these back to find the sheet's colours for a
// selected row, rather than parsing the shown text.
QTreeWidgetItem* ColourItem(const colour::SheetColour& colour)
{
    auto* item = new QTreeWidgetItem({ColourText(colour.colour), QString::number(colour.count), LinesText(colour.lines),
                                      QString::fromStdString(colour.name)});
    item->setIcon(0, ShownSwatch(colour.colour));
    item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(colour.colour.colour));
    item->setData(0, Qt::UserRole + 1, colour.colour.alpha);
    return item;
}

// Each group under its most used colour, the groups in the order the sheet first uses them.
QTreeWidget* ColoursList(const colour::SheetReading& reading)
{
    auto* list = new QTreeWidget;
    list->setObjectName(QStringLiteral("Stilmallsfärger"));
    list->setAccessibleName(QStringLiteral("Stilmallens färger"));
    list->setHeaderLabels(
        {QStringLiteral("Färg"), QStringLiteral("Gånger"), QStringLiteral("Rader"), QStringLiteral("Namn")});
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The map iterates in ascending group number, which fixes the order of the top-level rows. The
    // pointers point into reading.colours, which stays alive for the whole function.
    std::map<int, std::vector<const colour::SheetColour*>> groups;
    for (const colour::SheetColour& colour : reading.colours)
        groups[colour.group].push_back(&colour);
    for (auto& [group, members] : groups) {
        // Sorts by count, highest first. Being stable, it keeps the sheet's order among equal
        // counts, so of two colours each used 3 times, the one earlier in reading.colours leads. A
        // group exists only after a push_back, so members is never empty and front() always has a
        // colour.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto* a, const auto* b) { return a->count > b->count; });
        QTreeWidgetItem* leader = ColourItem(*members.front());
        list->addTopLevelItem(leader);
        // Every other member becomes a child of the leader, so the tree is never more than two
        // levels deep.
        for (std::size_t other = 1; other < members.size(); ++other)
            leader->addChild(ColourItem(*members[other]));
        // A group of one colour gets no tooltip and nothing to expand.
        if (members.size() > 1) {
            leader->setToolTip(0, QStringLiteral("%1 färger som ögat inte skiljer åt").arg(members.size()));
            leader->setExpanded(true);
        }
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

QTreeWidget* PairsList(const Audit& audit, const JudgePair& judge)
{
    auto* list = new QTreeWidget;
    list->setObjectName(QStringLiteral("Stilmallspar"));
    list->setAccessibleName(QStringLiteral("Text och bakgrund, de underkända först"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QString(), QStringLiteral("Väljare"), QStringLiteral("Rad"), QStringLiteral("Text"),
                           QStringLiteral("Bakgrund"), QStringLiteral("Kontrast"), QStringLiteral("APCA Lc"),
                           QStringLiteral("Närmaste som klarar 4,5:1")});
    // Kept in the same order as the top-level rows, so a row's index picks out its text and
    // background when it is activated.
    std::vector<std::pair<colour::ReadColour, colour::ReadColour>> pairs;
    for (const auto& [pair, report] : audit.pairs) {
        QStringList nearest;
        // Only suggestions for the 4.5 threshold feed the last column, matched by exact equality
        // with the literal. A darker suggestion is taken before a lighter one; when there is
        // neither, NoneReaches says so. The lowest-alpha text is always appended after it.
        for (const colour::Suggestions& row : report.suggestions)
            if (row.threshold == 4.5)
                nearest << (row.darker        ? SuggestionText(colour::Lighter::No, *row.darker, report)
                                : row.lighter ? SuggestionText(colour::Lighter::Yes, *row.lighter, report)
                                              : NoneReaches(row.threshold))
                        << LowestAlphaText(*pair, row.threshold);
        // Empty entries are dropped so that joining with ", eller " leaves no stray separator.
        nearest.removeAll(QString());
        auto* item
            = new QTreeWidgetItem(list,
                                  {report.wcag.normalAA ? QStringLiteral("✓") : QStringLiteral("✗"),
                                   QString::fromStdString(pair->selector).simplified(), QString::number(pair->line),
                                   TranslucentCode(pair->text), TranslucentCode(pair->background),
                                   RatioText(report.wcag.ratio) + QStringLiteral(":1"),
                                   QString::number(report.lc, 'f', 1), nearest.join(QStringLiteral(", eller "))});
        item->setToolTip(0,
                         report.wcag.normalAA ? QStringLiteral("Klarar AA för normal text")
                                              : QStringLiteral("Klarar inte AA för normal text"));
        pairs.emplace_back(pair->text, pair->background);
    }
    // The lambda holds its own copy of pairs. indexOfTopLevelItem gives -1 for an item that is not
    // top-level, and the bounds check ignores that and any row past the copied pairs.
    QObject::connect(list, &QTreeWidget::itemActivated, list, [list, pairs, judge](QTreeWidgetItem* item) {
        const int row = list->indexOfTopLevelItem(item);
        if (row >= 0 && std::size_t(row) < pairs.size())
            judge(pairs[std::size_t(row)].first, pairs[std::size_t(row)].second);
    });
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

// For each selected row, every sheet colour with the same value and the same alpha is added with
// its own name. So a colour the sheet lists more than once under different names is added once per
// listing. Selecting a group's leader adds only the leader, not its children.
Palette Chosen(const QList<QTreeWidgetItem*>& items, const colour::SheetReading& reading)
{
    Palette chosen;
    for (const QTreeWidgetItem* item : items) {
        colour::ReadColour read;
        read.colour = colour::ColourValue(item->data(0, Qt::UserRole).toULongLong());
        read.alpha = item->data(0, Qt::UserRole + 1).toDouble();
        for (const colour::SheetColour& colour : reading.colours)
            if (colour.colour.colour == read.colour && colour.colour.alpha == read.alpha)
                chosen.push_back({colour.colour, QString::fromStdString(colour.name)});
    }
    return chosen;
}

}  // namespace

// The sheet read and its pairs judged, away from the windows: a large sheet takes seconds.
struct SheetRead
{
    // A non-empty reason marks the read as failed; Show checks it before using reading or audit.
    QString why;  // where it could not be read
    colour::SheetReading reading;
    Audit audit;
};

namespace {

// Runs on the worker thread and does both the reading and the audit, so the window's thread only
// builds widgets from the result.
std::shared_ptr<SheetRead> ReadSheetFile(const QString& path)
{
    auto read = std::make_shared<SheetRead>();
    const std::optional<colour::SheetKind> kind = SheetKindOfFile(path);
    // With no known kind, the default FileContents has no bytes and takes the failure branch. So
    // *kind below is only reached when a kind was found.
    const FileContents contents = kind ? ReadTextFile(path) : FileContents{};
    if (!contents.bytes) {
        read->why
            = kind ? contents.why : QStringLiteral("%1 är ingen stilmall (.css, .scss, .less eller .html).").arg(path);
        return read;
    }
    read->reading = colour::ReadStyleSheet(
        std::string_view(contents.bytes->constData(), std::size_t(contents.bytes->size())), *kind);
    // A file cut at the size limit marks the reading partial with the cut note. A reason the
    // reader already gave for a partial reading is kept and not overwritten.
    if (contents.cut && !read->reading.partial) {
        read->reading.partial = true;
        read->reading.whyPartial = CutNote(path).toStdString();
    }
    read->audit = AuditOf(read->reading);
    return read;
}

}  // namespace

SheetWindow::SheetWindow(const QString& path, JudgePair judge, std::function<void(const Palette&)> add, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // The window deletes itself on close. The summary label shows a reading message until Show
    // replaces it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Stilmall"));
    setWindowTitle(QStringLiteral("Färger i %1 – Kromalo").arg(QFileInfo(path).fileName()));
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(QStringLiteral("Läser %1 …").arg(QFileInfo(path).fileName()), this);
    summary->setObjectName(QStringLiteral("Sammanfattning"));
    summary->setWordWrap(true);
    layout->addWidget(summary);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    resize(860, 520);
    // The thread goes once it is done, the window or not: it holds nothing of the window's.
    auto read = std::make_shared<std::shared_ptr<SheetRead>>();
    QThread* reading = QThread::create([read, path] { *read = ReadSheetFile(path); });
    // The QThread object deletes itself once finished. Because the handler below uses this window
    // as its context, closing the window first only drops that connection, and the result is freed
    // with its last owner.
    connect(reading, &QThread::finished, reading, &QObject::deleteLater);
    // judge and add are moved into the handler; the constructor keeps no copy of them.
    connect(reading, &QThread::finished, this, [this, read, path, judge = std::move(judge), add = std::move(add)] {
        Show(*read, QFileInfo(path).fileName(), judge, add);
    });
    reading->start();
}

void SheetWindow::Show(const std::shared_ptr<SheetRead>& read, const QString& file, const JudgePair& judge,
                       const std::function<void(const Palette&)>& add)
{
    // Runs on the window's thread after the worker is done. The label is found by the object name
    // the constructor gave it, so the two names must match.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* summary = findChild<QLabel*>(QStringLiteral("Sammanfattning"));
    // On failure, only the reason is shown and no lists or buttons are added.
    if (!read->why.isEmpty()) {
        summary->setText(read->why);
        return;
    }
    summary->setText(AuditSummary(read->audit, file));
    QTreeWidget* colours = ColoursList(read->reading);
    layout->addWidget(colours, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Lägg till &alla"), this);
    all->setObjectName(QStringLiteral("LäggTillAlla"));
    auto* chosen = new QPushButton(QStringLiteral("Lägg till &markerade"), this);
    chosen->setObjectName(QStringLiteral("LäggTillMarkerade"));
    // Adds every sheet colour in reading order, including the children of each group, each with
    // its name. The captured read keeps the reading alive as long as the button's handler.
    frame::OnClick(all, [read, add] {
        Palette every;
        for (const colour::SheetColour& colour : read->reading.colours)
            every.push_back({colour.colour, QString::fromStdString(colour.name)});
        add(every);
    });
    // colours is owned by this window, as the button is, so the raw pointer lives as long as the
    // handler that uses it.
    frame::OnClick(chosen, [read, add, colours] { add(Chosen(colours->selectedItems(), read->reading)); });
    buttons->addWidget(all);
    buttons->addWidget(chosen);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto* pairsLabel = new QLabel(QStringLiteral("&Text och bakgrund, de underkända först:"), this);
    QTreeWidget* pairs = PairsList(read->audit, judge);
    // The label's mnemonic moves the keyboard focus to the pairs list.
    pairsLabel->setBuddy(pairs);
    layout->addWidget(pairsLabel);
    layout->addWidget(pairs, 1);
    colours->setFocus();
}

}  // namespace palette
