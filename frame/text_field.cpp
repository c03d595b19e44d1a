// SPDX-License-Identifier: MIT
#include "text_field.h"

#include "desktop/note.h"
#include "desktop/x11_selection.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace frame {

namespace {

// No more of the clipboard's text than a field can hold: a character takes at most four
// bytes of UTF-8. On X11 another program's text is read from the server no further.
QString TextOf(QClipboard::Mode mode, int most)
{
    if (const auto text = desktop::ReadX11Text(mode, 4 * qsizetype{most}))
        return QString::fromUtf8(*text).left(most);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data)
        return {};
    for (const QString& format : {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")}) {
        if (data->hasFormat(format))
            return QString::fromUtf8(data->data(format).left(4 * qsizetype{most}));
    }
    return data->text().left(most);
}

// The desktop's own, taken before the first change: the flash time is the application's,
// and the field in focus is the only one that blinks.
int DesktopFlashTime()
{
    static const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    return flashTime;
}

}  // namespace

TextField::TextField(const QString& initial, QWidget* parent)
    : QLineEdit(initial, parent)
    , blinking_(new QTimer(this))
{
    setMaxLength(kMostCharacters);
    DrawUnshaped();
    blinking_->setSingleShot(true);
    blinking_->setInterval(kBlinkingMs);
    connect(blinking_, &QTimer::timeout, this, [this] { Blink(false); });
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (hasFocus())
            Blink(blinking_->isActive());
    });
#ifdef __GLIBC__
    // A large text's buffers are mapped on their own and go back to the system when freed;
    // by default the C library raises that limit once one has been freed, and keeps the
    // next ones in a heap that never shrinks.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, kLargeText) != 0;
    Q_UNUSED(mapped);
#endif
}

void TextField::SetBlinkingMs(int ms)
{
    blinking_->setInterval(ms);
}

QMenu* TextField::NewStandardMenu()
{
    QMenu* menu = createStandardContextMenu();
    // Qt names its standard commands; its paste would read the whole clipboard.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    return menu;
}

// Any key, click or focus starts the cursor blinking for a while; leaving the field gives
// the other controls the desktop's blinking back.
bool TextField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
        blinking_->start();
        Blink(true);
        break;
    case QEvent::FocusOut:
        blinking_->stop();
        QGuiApplication::styleHints()->setCursorFlashTime(DesktopFlashTime());
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

// The layout table gives each field its font after it is made; a font given anew keeps the
// strategy.
void TextField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        DrawUnshaped();
    QLineEdit::changeEvent(event);
}

void TextField::DrawUnshaped()
{
    if (font().styleStrategy() & QFont::PreferNoShaping)
        return;
    QFont unshaped = font();
    unshaped.setStyleStrategy(QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
    setFont(unshaped);
}

void TextField::Blink(bool blinking)
{
    const bool cheap = text().size() <= kLargeText;
    QGuiApplication::styleHints()->setCursorFlashTime(blinking && cheap ? DesktopFlashTime() : 0);
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    // A large selection taken away by a key goes without a step of undo history for each
    // of its characters.
    if (selectedText().size() > kLargeText) {
        if (event->matches(QKeySequence::Cut))
            QGuiApplication::clipboard()->setText(selectedText());
        const bool removes
            = event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
        const bool types = !event->text().isEmpty() && event->text().at(0).isPrint();
        if (removes || types) {
            ReplaceSelection(types ? event->text() : QString());
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = NewStandardMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::Paste(QClipboard::Mode mode)
{
    // Cut here rather than by QLineEdit, which takes time in the square of what it cuts.
    const qsizetype room = kMostCharacters - text().size() + selectedText().size();
    const QString pasted = TextOf(mode, kMostCharacters + 1);
    ReplaceSelection(pasted.left(room));
    if (pasted.size() > room)
        desktop::ShowNote(this,
                          QStringLiteral("Fältet rymmer %1 tecken; resten kom inte med.")
                              .arg(QLocale(QLocale::Swedish).toString(kMostCharacters)));
}

// Qt's undo history keeps a step for every character inserted or taken away, and the room
// it took once it keeps for good: a large text would hold hundreds of megabytes long after
// it has gone. Such a change starts the history afresh instead.
void TextField::ReplaceSelection(const QString& with)
{
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype length = selectedText().size();
    if (std::max(length, with.size()) <= kLargeText) {
        insert(with);
        return;
    }
    // Made anew: replacing within a copy of the old text would keep its whole buffer.
    const QString old = text();
    const QString changed = old.first(start) + with + old.sliced(start + length);
    setText(changed);
    setCursorPosition(static_cast<int>(start + with.size()));
    Q_EMIT textEdited(changed);
}

}  // namespace frame
