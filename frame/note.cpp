// SPDX-License-Identifier: MIT
#include "note.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace frame {

namespace {

// How long a note stays up, in milliseconds, before its single-shot timer closes it.
constexpr int kShownMs = 3000;

// A tool-tip window under its control that closes on its timer or on any key or mouse press in the
// application. It is deleted once closed.
class Note final : public QLabel
{
    Q_OBJECT

public:
    Note(QWidget* control, const QString& text)
        : QLabel(text, control, Qt::ToolTip)
    {
        setObjectName(QStringLiteral("Anteckning"));
        setAttribute(Qt::WA_DeleteOnClose);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        setAccessibleName(text);
        adjustSize();
        // The note's top-left corner is placed at the control's bottom-left corner, in screen
        // coordinates.
        move(control->mapToGlobal(QPoint(0, control->height())));
        QTimer::singleShot(kShownMs, this, &QWidget::close);
        // The filter is application-wide, so a key or click in any window closes the note.
        // eventFilter returns the base class's answer, so the event itself still goes on.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            close();
        return QLabel::eventFilter(watched, event);
    }
};

// Read out as an alert: a screen reader speaks an alert's text as it appears.
QAccessibleInterface* NoteAccessibility(const QString& className, QObject* object)
{
    // Matches the class name that Q_OBJECT records for Note; returning null leaves other classes
    // to other factories.
    if (className != u"frame::Note")
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

QPointer<Note> shown;

}  // namespace

void ShowNote(QWidget* control, const QString& text)
{
    // The static's initializer installs the factory once, on the first call only.
    static const bool accessible = (QAccessible::installFactory(NoteAccessibility), true);
    Q_UNUSED(accessible);
    // Deferred to the event loop with the control as context, so nothing runs if the control is
    // gone first. The QPointer is null once an earlier note has been deleted, and at most one note
    // is kept in it.
    QTimer::singleShot(0, control, [control, text] {
        if (shown)
            shown->close();
        shown = new Note(control, text);
        shown->show();
    });
}

}  // namespace frame

#include "note.moc"
