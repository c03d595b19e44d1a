// SPDX-License-Identifier: MIT
#pragma once

#include <QClipboard>
#include <QLineEdit>

class QMenu;
class QTimer;

namespace frame {

/// A text field of a layout table. It holds at most kMostCharacters: what a paste brings
/// beyond that is cut, and a note by the field says so. A paste reads the clipboard's text
/// only as far as the field can hold it, and a large text leaves no undo history behind.
/// Its cursor blinks while the user works in it, not at rest: it stops kBlinkingMs (or what
/// SetBlinkingMs gives) after the last key or click, and at once in a large text, which each
/// blink would draw again whole. Its text is drawn without the typographic shaping that only
/// some scripts need: a pasted run of a million combining marks, shaped, took seconds at every
/// change and every paint.
class TextField final : public QLineEdit
{
public:
    static constexpr int kMostCharacters = 1 << 20;
    static constexpr int kBlinkingMs = 10'000;

    TextField(const QString& initial, QWidget* parent);

    /// How long the cursor blinks after the last key or click; a test need not wait the ten
    /// seconds.
    void SetBlinkingMs(int ms);

    /// The field's standard context menu (Ångra, Kopiera, Klistra in, …), its paste cut too.
    QMenu* NewStandardMenu();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // An edit that brings or takes away more characters than this is not kept for undoing.
    static constexpr qsizetype kLargeText = 64 * 1024;

    void Paste(QClipboard::Mode mode);
    void ReplaceSelection(const QString& with);
    void Blink(bool blinking);
    void DrawUnshaped();

    QTimer* blinking_;
};

}  // namespace frame
