// SPDX-License-Identifier: MIT
#include "note.h"

#include "within_area.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace desktop {

namespace {

constexpr int kShownMs = 3000;

class Note final : public QLabel
{
    Q_OBJECT

public:
    Note(QWidget* control, const QString& text)
        : QLabel(text, control, Qt::ToolTip | Qt::WindowTransparentForInput)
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
        // Wider than the screen (a large scale on a small one): its words wrap to the screen.
        if (const int most = control->screen()->availableGeometry().width(); width() > most) {
            setWordWrap(true);
            resize(most, heightForWidth(most));
        }
        move(PlaceFor(control));
        QTimer::singleShot(kShownMs, this, &QWidget::close);
        qApp->installEventFilter(this);
    }

    void Show()
    {
        show();
        // Qt 6.4 makes an X11 window transparent to the pointer only when the flag changes
        // after the window is made.
        windowHandle()->setFlag(Qt::WindowTransparentForInput, false);
        windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
        // Qt tells screen readers of no tooltip window that appears; an alert is read out as
        // it shows.
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    // Below the control, or above it where the screen ends below, and whole on the screen's
    // free area; clicks pass through it to what it covers.
    QPoint PlaceFor(const QWidget* control) const
    {
        const QRect area = control->screen()->availableGeometry();
        const QPoint below = control->mapToGlobal(QPoint(0, control->height()));
        QRect placed(below, size());
        if (placed.bottom() > area.bottom())
            placed.moveBottom(control->mapToGlobal(QPoint(0, 0)).y() - 1);
        return WholeWithin(placed, area).topLeft();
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
QAccessibleInterface* NoteAccessibility(const QString& /*className*/, QObject* object)
{
    auto* note = qobject_cast<Note*>(object);
    return note ? new QAccessibleWidget(note, QAccessible::AlertMessage) : nullptr;
}

QPointer<Note> shown;

}  // namespace

void ShowNote(QWidget* control, const QString& text)
{
    static const bool accessible = (QAccessible::installFactory(NoteAccessibility), true);
    Q_UNUSED(accessible);
    QTimer::singleShot(0, control, [control, text] {
        if (shown)
            shown->close();
        shown = new Note(control, text);
        shown->Show();
    });
}

}  // namespace desktop

#include "note.moc"
