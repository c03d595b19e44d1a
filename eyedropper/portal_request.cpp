// SPDX-License-Identifier: MIT
#include "portal_request.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace eyedropper {

const QString kPortalDesktop = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");

namespace {

const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr int kCallMs = 10'000;

// Long enough for anyone to pick, or to be asked whether the program may take a picture of
// the screen; short enough that a portal that lost the request cannot hold the command for
// good. The tests shorten it.
int PatienceMs()
{
    bool set = false;
    const int ms = qEnvironmentVariableIntValue("KROMALO_PORTAL_PATIENCE_MS", &set);
    return set && ms > 0 ? ms : 5 * 60'000;
}

}  // namespace

PortalRequest::PortalRequest(const QString& method, QVariantMap options, Answers answers)
    : answers_(std::move(answers))
    , bus_(QDBusConnection::sessionBus())
{
    static int requests = 0;
    const QString token = QStringLiteral("kromalo%1").arg(++requests);
    // The request's path is known before the call, so that an answer sent before the call
    // returns is heard.
    const QString sender = bus_.baseService().mid(1).replace(u'.', u'_');
    Listen(QStringLiteral("%1/request/%2/%3").arg(kPortalPath, sender, token));

    options.insert(QStringLiteral("handle_token"), token);
    auto call = QDBusMessage::createMethodCall(kPortalDesktop, kPortalPath, kPortalScreenshot, method);
    call.setArguments({QString(), options});
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kCallMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalRequest::Called);

    // A portal that D-Bus starts for the call had no owner before.
    auto* owner = new QDBusServiceWatcher(kPortalDesktop, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this, [this](const QString&, const QString& old) {
        if (!old.isEmpty())
            Report([failed = answers_.failed] { failed(Failure::Ended); });
    });
    QTimer::singleShot(PatienceMs(), this, [this] { Report([failed = answers_.failed] { failed(Failure::Silent); }); });
}

PortalRequest::~PortalRequest()
{
    if (!open_)
        return;
    for (const QString& path : std::as_const(paths_))
        bus_.call(QDBusMessage::createMethodCall(kPortalDesktop, path, kRequest, QStringLiteral("Close")),
                  QDBus::NoBlock);
}

void PortalRequest::Response(const QDBusMessage& message)
{
    if (!paths_.contains(message.path()) || (!portal_.isEmpty() && message.service() != portal_))
        return;
    open_ = false;
    // Read only what has the signature the interface gives it: any other answer fails,
    // whatever its values.
    if (message.signature() != u"ua{sv}") {
        Report([failed = answers_.failed] { failed(Failure::Refused); });
        return;
    }
    const QVariantList arguments = message.arguments();
    Report([responded = answers_.responded, code = arguments.value(0).toUInt(),
            results = qdbus_cast<QVariantMap>(arguments.value(1))] { responded(code, results); });
}

void PortalRequest::Listen(const QString& path)
{
    if (paths_.contains(path))
        return;
    paths_ << path;
    bus_.connect(kPortalDesktop, path, kRequest, QStringLiteral("Response"), this, SLOT(Response(QDBusMessage)));
}

void PortalRequest::Called(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *call;
    if (reply.isError()) {
        open_ = false;  // no request was made
        Report([failed = answers_.failed] { failed(Failure::Refused); });
        return;
    }
    portal_ = reply.reply().service();
    Listen(reply.value().path());  // a portal before 0.9 answers on a path of its own
}

// Delivered once, through the event loop, and not once the request is gone: an answer that
// runs inside a D-Bus callback can hang the caller.
void PortalRequest::Report(std::function<void()> report)
{
    if (done_)
        return;
    done_ = true;
    QTimer::singleShot(0, this, std::move(report));
}

}  // namespace eyedropper
