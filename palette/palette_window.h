// SPDX-License-Identifier: MIT
#pragma once

#include "palette_store.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QTreeWidget;

namespace colour {
class ColourExchange;
}

namespace eyedropper {
class SwatchPick;
}

namespace palette {

/// Opens the contrast window on a text and background pair.
using JudgePair = std::function<void(const colour::ReadColour& text, const colour::ReadColour& background)>;

/// "Palett – Kromalo": the palette kept between runs, a row a colour (its swatch, its code,
/// its name). Enter or a double-click sends a colour to the colour picker's bars, F2 renames
/// it, Delete removes it, Alt+Up and Alt+Down (or a drag) move it, Ctrl+Z undoes the last
/// change. "Lägg till" adds the picker's colour, and a pick from the screen started here
/// adds what it takes; a colour already there is selected instead. The palette is opened
/// from and saved to the forms other programs keep palettes in, copied whole in any of them,
/// filled from a style sheet's colours (also a sheet dropped on the window), and judged as a
/// grid of every colour as text on every other.
class PaletteWindow final : public QWidget
{
public:
    PaletteWindow(PaletteStore& store, colour::ColourExchange& exchange, JudgePair judge);
    ~PaletteWindow() override;

    /// Adds the colour at the end, or selects it where it is there.
    void Add(const colour::ReadColour& colour, const QString& name = {});

    /// Adds those of the colours that are not there yet, as one change.
    void AddAll(const Palette& colours);

    /// Shows what the style sheet at the path uses, for its colours to be added.
    void ReadSheet(const QString& path);

    /// Reads a palette file into the palette, replacing what it held (undone by Ctrl+Z).
    void Open(const QString& path);

    /// Writes the palette to the path, in the form its extension names.
    bool SaveAs(const QString& path);

    /// The palette shown anew, as the store has it.
    void Refresh();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* BuildButtons();
    QMenu* NewCopyAsMenu();
    void Make(const PaletteChange& change, std::optional<colour::ReadColour> select);
    void Undo();
    std::optional<std::size_t> Selected() const;
    void Select(const colour::ReadColour& colour);
    void Send(int row);
    void RemoveSelected();
    void MoveSelected(int step);
    void Renamed(int row, const QString& name);
    void PickFromScreen();
    void ShowGrid();
    void Note(const QString& note);

    PaletteStore& store_;
    colour::ColourExchange& exchange_;
    JudgePair judge_;
    Palette shown_;
    std::vector<PaletteChange> undo_;
    QTreeWidget* list_;
    QLabel* pickSwatch_ = nullptr;
    eyedropper::SwatchPick* pick_;
    bool filling_ = false;  // the rows made anew: no edit of theirs is the user's
};

}  // namespace palette
