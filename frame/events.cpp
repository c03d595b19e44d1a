// SPDX-License-Identifier: MIT
#include "events.h"

#include "forms_timer.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QMessageBox>

#include <cstdlib>
#include <exception>

namespace frame {

namespace {

// Logs the message before showing the box, so it reaches stderr even while the box waits for the
// user. Only then does std::exit end the process, which still runs static destructors and atexit
// handlers.
[[noreturn]] void EndOnUntrappedError(const QString& what)
{
    const QString message = QStringLiteral("Oväntat fel: %1").arg(what);
    qCritical("kromalo: %s", qUtf8Printable(message));
    QMessageBox::critical(nullptr, QStringLiteral("Kromalo"), message);
    std::exit(EXIT_FAILURE);
}

}  // namespace

// Every hookup in this file routes through here, so no exception reaches the toolkit's event loop.
// For example, a std::exception whose what() is "prov" ends the program with "Oväntat fel: prov"
// and status EXIT_FAILURE.
void RunHandler(const Handler& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        EndOnUntrappedError(QString::fromUtf8(error.what()));
    } catch (...) {
        // Anything thrown that is not a std::exception gets a fixed text, since it carries none of
        // its own.
        EndOnUntrappedError(QStringLiteral("okänt fel"));
    }
}

void OnClick(QAbstractButton* button, Handler handler)
{
    // The button is also the connection's context, so the connection goes when the button is
    // destroyed; the handler is copied into the lambda.
    QObject::connect(button, &QAbstractButton::clicked, button, [handler] { RunHandler(handler); });
}

void OnClick(QAction* command, Handler handler)
{
    QObject::connect(command, &QAction::triggered, command, [handler] { RunHandler(handler); });
}

void OnChange(QAbstractSlider* bar, Handler handler)
{
    // valueChanged also fires at each step of a drag; those steps are left to OnScroll, and the
    // drag's single Change comes from sliderReleased below.
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [bar, handler] {
        if (!bar->isSliderDown())
            RunHandler(handler);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [handler] { RunHandler(handler); });
}

void OnScroll(QAbstractSlider* bar, Handler handler)
{
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [bar, handler] {
        if (bar->isSliderDown())
            RunHandler(handler);
    });
}

void OnTimer(FormsTimer* timer, Handler handler)
{
    timer->SetHandler([handler] { RunHandler(handler); });
}

void MoveBar(QAbstractSlider* bar, int value)
{
    // setValue with the value the bar already has emits nothing, so the signal is raised by hand.
    if (bar->value() == value)
        Q_EMIT bar->valueChanged(value);
    else
        bar->setValue(value);
}

}  // namespace frame
