// SPDX-License-Identifier: MIT
#include "appearance.h"

#include "colour/colour_forms.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace frame {

namespace {

// A system colour becomes the palette role it names, so it is looked up at each paint.
QPalette::ColorRole SystemRole(ColourValue colour)
{
    switch (colour & 0xFF) {
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    default:
        Q_UNREACHABLE();
    }
}

QColor ToQColor(ColourValue colour)
{
    const auto [red, green, blue] = colour::Components(colour);
    return QColor(red, green, blue);
}

bool IsTextField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr;
}

void SetFixedColour(QWidget* widget, QPalette::ColorRole role, ColourValue colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, ToQColor(colour));
    widget->setPalette(palette);
}

// Liberation Sans has Arial's metrics and stands in for both faces where they are missing.
// Decided once a face: a missing family in a font would send every font it sets looking
// through fontconfig's fallbacks, a large share of the start (the README's measured
// figures). Looked up in the list of installed families, which the first text drawn needs
// anyway: hasFamily() would first ask fontconfig for the name's aliases.
QString InstalledFace(QStringView face)
{
    static QHash<QString, QString> installed;
    const QString name = face.toString();
    auto found = installed.find(name);
    if (found == installed.end()) {
        const bool present = QFontDatabase::families().contains(name, Qt::CaseInsensitive);
        found = installed.insert(name, present ? name : QStringLiteral("Liberation Sans"));
    }
    return *found;
}

}  // namespace

bool IsSystemColour(ColourValue colour)
{
    return (colour & 0x80000000) != 0;
}

QFont FontOf(const FontSpec& spec)
{
    QFont font(InstalledFace(spec.face));
    font.setPointSizeF(spec.points);
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    return font;
}

QIcon IconOf(QStringView folder)
{
    // Reading an icon decodes all its images, which is a good part of what showing a window
    // costs beyond its controls; the program and its main window show the same one. Read
    // as PNG, without probing: that would load every image plugin to ask it about the file.
    static QHash<QString, QIcon> read;
    QIcon& icon = read[folder.toString()];
    if (icon.isNull()) {
        for (const QFileInfo& picture : QDir(folder.toString()).entryInfoList(QDir::Files)) {
            QImageReader reader(picture.filePath(), "png");
            reader.setAutoDetectImageFormat(false);
            icon.addPixmap(QPixmap::fromImage(reader.read()));
        }
    }
    return icon;
}

void SetBackColour(QWidget* widget, ColourValue colour)
{
    if (IsSystemColour(colour)) {
        widget->setBackgroundRole(SystemRole(colour));
        return;
    }
    const QPalette::ColorRole role = IsTextField(widget) ? QPalette::Base : QPalette::Window;
    widget->setBackgroundRole(role);
    SetFixedColour(widget, role, colour);
}

void SetForeColour(QWidget* widget, ColourValue colour)
{
    if (IsSystemColour(colour)) {
        widget->setForegroundRole(SystemRole(colour));
        return;
    }
    // Set explicitly: left unset, the role would follow the background's (highlight text on highlight).
    const QPalette::ColorRole role = IsTextField(widget) ? QPalette::Text : QPalette::WindowText;
    widget->setForegroundRole(role);
    SetFixedColour(widget, role, colour);
}

QIcon SwatchIcon(ColourValue colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(ToQColor(colour));
    QPainter(&swatch).drawRect(0, 0, 15, 15);
    return swatch;
}

}  // namespace frame
