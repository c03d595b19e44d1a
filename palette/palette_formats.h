// SPDX-License-Identifier: MIT
#pragma once

#include "colour/colour_reading.h"
#include "colour/style_sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace palette {

/// A colour kept in a palette, with its opacity and an optional name ("brand").
struct PaletteColour
{
    colour::ReadColour colour;
    QString name;

    bool operator==(const PaletteColour& other) const
    {
        return colour.colour == other.colour.colour && colour.alpha == other.colour.alpha && name == other.name;
    }
};

using Palette = std::vector<PaletteColour>;

/// The forms a palette is kept in: a GIMP palette (read by many painting programs), CSS
/// custom properties, Sass variables, design tokens in JSON (the W3C community group's
/// form), and a plain list of codes, one a line.
enum class PaletteFormat { Gpl, Css, Scss, Json, Text };

/// A form by its name as --format takes it: gpl, css, scss, json, text.
std::optional<PaletteFormat> FormatNamed(const QString& name);

/// A form by a file's extension; a style sheet (.css, .scss, .less, .html) is read for the
/// colours it uses. Anything else is read as a list of codes.
PaletteFormat FormatOfFile(const QString& path);

/// A style sheet's kind by its file's extension (.css, .scss, .less, .html or .htm), if it
/// is one.
std::optional<colour::SheetKind> SheetKindOfFile(const QString& path);

/// What reading a palette gives: the colours, or why there are none (in Swedish), and notes.
struct ReadPalette
{
    std::optional<Palette> palette;
    QString why;
    QStringList notes;  // what was read only in part
};

/// Reads a palette in the form of its file: the text of a GIMP palette, a style sheet
/// (named after its variables), design tokens or a list of codes.
ReadPalette ReadPaletteFile(const QByteArray& contents, const QString& path);

/// Writes the palette in the form, each name made valid for it and unique; an opacity is
/// kept exactly in every form that holds one. Notes (Swedish) say what the form could not keep.
QString WritePalette(const Palette& palette, PaletteFormat format, QStringList* notes);

/// Files are read no further: beyond it, a palette or a sheet is read in part, and said to be.
inline constexpr qint64 kLargestFile = 32 * 1024 * 1024;

/// A text file's bytes, up to kLargestFile, and whether it went on; none, with why (in
/// Swedish), for what cannot be read (a folder, no permission) or holds bytes no text does.
struct FileContents
{
    std::optional<QByteArray> bytes;
    bool cut = false;
    QString why;
};
FileContents ReadTextFile(const QString& path);

/// What is said of a file read only up to kLargestFile.
QString CutNote(const QString& path);

/// A colour as a style sheet writes it, exactly: "#ff8000", "#ff800080" for an opacity
/// that two hex digits hold, else "rgb(255 128 0 / 0.3)".
QString ColourText(const colour::ReadColour& colour);

}  // namespace palette
