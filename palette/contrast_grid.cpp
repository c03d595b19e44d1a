// SPDX-License-Identifier: MIT
#include "contrast_grid.h"

#include "colour/colour_forms.h"
#include "colour/contrast.h"
#include "colour_out/contrast_texts.h"

#include <QHeaderView>
#include <QLabel>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace palette {

namespace {

// A grid of more colours than this would be more cells than anyone reads.
constexpr std::size_t kMostColours = 100;

QColor Shown(colour::ColourValue colour)
{
    // Returns an opaque QColor. AsShown has already blended in any alpha, so there is none left to
    // carry.
    const auto [red, green, blue] = colour::Components(colour);
    return {red, green, blue};
}

}  // namespace

QString GridMark(const colour::ReadColour& text, const colour::ReadColour& background)
{
    const colour::ShownPair shown = colour::AsShown(text.colour, text.alpha, background.colour, background.alpha);
    const colour::WcagVerdict wcag = colour::Wcag(shown.text, shown.background);
    // Levels are checked from strictest to loosest and the first one met wins. A ratio of 5:1
    // fails AAA (7:1) but meets AA (4.5:1), so its mark is "AA".
    if (wcag.normalAAA)
        return QStringLiteral("AAA");
    if (wcag.normalAA)
        return QStringLiteral("AA");
    if (wcag.largeAA)
        return QStringLiteral("AA stor");
    return QStringLiteral("–");
}

ContrastGrid::ContrastGrid(const Palette& palette, JudgePair judge, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // The window frees itself when closed, including through Escape below.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Kontrastrutnät"));
    setWindowTitle(QStringLiteral("Kontrastrutnät – Kromalo"));
    auto* layout = new QVBoxLayout(this);
    // The grid is capped at kMostColours per side. The note below appears only when the palette
    // was cut.
    const std::size_t count = std::min(palette.size(), kMostColours);
    auto* explained = new QLabel(
        QStringLiteral("Rader: text. Kolumner: bakgrund. Varje ruta visar den högsta nivån för normal text "
                       "(AA stor: bara stor text). Enter eller ett dubbelklick öppnar paret i kontrastfönstret."),
        this);
    explained->setWordWrap(true);
    layout->addWidget(explained);
    if (palette.size() > count)
        layout->addWidget(new QLabel(QStringLiteral("Bara paletternas %1 första färger visas.").arg(count), this));
    auto* grid = new QTableWidget(int(count), int(count), this);
    grid->setObjectName(QStringLiteral("Rutnät"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList codes;
    for (std::size_t index = 0; index < count; ++index)
        codes << (palette[index].name.isEmpty() ? ColourText(palette[index].colour) : palette[index].name);
    grid->setHorizontalHeaderLabels(codes);
    grid->setVerticalHeaderLabels(codes);
    for (std::size_t row = 0; row < count; ++row)
        for (std::size_t column = 0; column < count; ++column) {
            const colour::ReadColour& text = palette[row].colour;
            const colour::ReadColour& background = palette[column].colour;
            // Each cell is drawn in the pair's composited colours, so the cell itself is a sample
            // of the pair.
            const colour::ShownPair shown
                = colour::AsShown(text.colour, text.alpha, background.colour, background.alpha);
            auto* cell = new QTableWidgetItem(GridMark(text, background));
            cell->setForeground(Shown(shown.text));
            cell->setBackground(Shown(shown.background));
            cell->setTextAlignment(Qt::AlignCenter);
            // The tooltip gives the ratio of the composited pair, such as "#000000 på #ffffff:
            // 21:1".
            cell->setToolTip(QStringLiteral("%1 på %2: %3:1")
                                 .arg(codes[qsizetype(row)], codes[qsizetype(column)],
                                      RatioText(colour::ContrastRatio(shown.text, shown.background))));
            grid->setItem(int(row), int(column), cell);
        }
    grid->resizeColumnsToContents();
    // The lambda keeps its own copy of the palette and of judge. Row and column index that copy,
    // and they never exceed count, which is at most the palette's size.
    connect(grid, &QTableWidget::cellActivated, this, [palette, judge](int row, int column) {
        judge(palette[std::size_t(row)].colour, palette[std::size_t(column)].colour);
    });
    layout->addWidget(grid, 1);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // As large as the grid, within reason.
    const QSize table(grid->verticalHeader()->width() + grid->horizontalHeader()->length() + 2 * grid->frameWidth(),
                      grid->horizontalHeader()->height() + grid->verticalHeader()->length() + 2 * grid->frameWidth());
    // The window is at least its size hint, grown to fit the whole table plus room for the
    // explanation, then capped.
    resize(sizeHint().expandedTo(table + QSize(40, explained->sizeHint().height() + 60)).boundedTo(QSize(1000, 760)));
}

}  // namespace palette
