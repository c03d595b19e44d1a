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

[[noreturn]] void EndOnUntrappedError(const QString& what)
{
    const QString message = QStringLiteral("Oväntat fel: %1").arg(what);
    qCritical("kromalo: %s", qUtf8Printable(message));
    QMessageBox::critical(nullptr, QStringLiteral("Kromalo"), message);
    std::exit(EXIT_FAILURE);
}

}  // namespace

void Raise(const Handler& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        EndOnUntrappedError(QString::fromUtf8(error.what()));
    } catch (...) {
        EndOnUntrappedError(QStringLiteral("okänt fel"));
    }
}

void OnClick(QAbstractButton* button, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [handler] { Raise(handler); });
}

void OnClick(QAction* command, Handler handler)
{
    QObject::connect(command, &QAction::triggered, command, [handler] { Raise(handler); });
}

void OnChange(QAbstractSlider* bar, Handler handler)
{
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [bar, handler] {
        if (!bar->isSliderDown())
            Raise(handler);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [handler] { Raise(handler); });
}

void OnScroll(QAbstractSlider* bar, Handler handler)
{
    QObject::connect(bar, &QAbstractSlider::valueChanged, bar, [bar, handler] {
        if (bar->isSliderDown())
            Raise(handler);
    });
}

void OnTimer(FormsTimer* timer, Handler handler)
{
    timer->SetHandler([handler] { Raise(handler); });
}

void MoveBar(QAbstractSlider* bar, int value)
{
    if (bar->value() == value)
        Q_EMIT bar->valueChanged(value);
    else
        bar->setValue(value);
}

}  // namespace frame
