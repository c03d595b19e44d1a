// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace eyedropper {

/// One call to the desktop portal's Screenshot interface, whose answer comes later as the
/// Response of a request of its own. Only the portal that took the call answers it, on the
/// request's path; a portal that ends first, or has not answered after five minutes, has
/// failed. Destroyed before the answer, it closes the request, and the desktop what it shows.
class PortalRequest final : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        Refused,  // the call failed, or its answer was not a Response as the interface gives it
        Ended,  // the portal ended before it answered
        Silent,  // no answer came
    };

    struct Answers
    {
        std::function<void(uint code, const QVariantMap& results)> responded;
        std::function<void(Failure)> failed;
    };

    /// Calls the method with these options, a handle token added. Each answer comes once,
    /// through the event loop.
    PortalRequest(const QString& method, QVariantMap options, Answers answers);
    ~PortalRequest() override;

private Q_SLOTS:
    // Connected by name: QDBusConnection takes no member-function pointer.
    void Response(const QDBusMessage& message);

private:
    void Listen(const QString& path);
    void Called(QDBusPendingCallWatcher* call);
    void Report(std::function<void()> report);

    Answers answers_;
    QDBusConnection bus_;
    QStringList paths_;
    QString portal_;  // its unique name on the bus, once the call returns
    bool open_ = true;  // made, or being made, and not answered
    bool done_ = false;
};

/// The portal's bus name, path and interface.
extern const QString kPortalDesktop;
extern const QString kPortalPath;
extern const QString kPortalScreenshot;

}  // namespace eyedropper
