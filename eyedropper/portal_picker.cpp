// SPDX-License-Identifier: MIT
#include "portal_picker.h"

#include "colour/colour_forms.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QTimer>

namespace eyedropper {

namespace {

const QString kDesktop = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kDesktopPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint kPickColorSince = 2;
constexpr int kAskMs = 10'000;

// Long enough for anyone to pick, short enough that a portal that lost the request cannot
// hold the command for good; the tests shorten it.
int PatienceMs()
{
    bool set = false;
    const int ms = qEnvironmentVariableIntValue("KROMALO_PORTAL_PATIENCE_MS", &set);
    return set && ms > 0 ? ms : 5 * 60'000;
}

const QString kFailed = QStringLiteral("Skrivbordet kunde inte hämta färgen.");
const QString kVanished = QStringLiteral("Skrivbordets portal avslutades innan färgen hämtades.");
const QString kNoAnswer = QStringLiteral("Skrivbordets portal svarade inte, så färgen hämtades inte.");

// The colour of a reply's results: three doubles from 0 to 1 under "color".
std::optional<colour::ColourValue> ColourOf(const QVariantMap& results)
{
    const QVariant colour = results.value(QStringLiteral("color"));
    if (!colour.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto argument = colour.value<QDBusArgument>();
    if (argument.currentSignature() != u"(ddd)")
        return std::nullopt;
    double red = 0;
    double green = 0;
    double blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return colour::ColourOfFractions(red, green, blue);
}

class PortalPick final : public QObject, public Pick
{
    Q_OBJECT

public:
    explicit PortalPick(Callbacks callbacks)
        : callbacks_(std::move(callbacks))
        , bus_(QDBusConnection::sessionBus())
    {
        static int picks = 0;
        const QString token = QStringLiteral("kromalo%1").arg(++picks);
        // The request's path is known before the call, so that an answer sent before the
        // call returns is heard.
        const QString sender = bus_.baseService().mid(1).replace(u'.', u'_');
        Listen(QStringLiteral("%1/request/%2/%3").arg(kDesktopPath, sender, token));

        auto call = QDBusMessage::createMethodCall(kDesktop, kDesktopPath, kScreenshot, QStringLiteral("PickColor"));
        call.setArguments({QString(), QVariantMap{{QStringLiteral("handle_token"), token}}});
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kAskMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalPick::Called);

        // A portal that ends, or loses the request, never answers: the pick ends with a note
        // instead of waiting for good. A portal that D-Bus starts for the call had no owner before.
        auto* owner = new QDBusServiceWatcher(kDesktop, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this, [this](const QString&, const QString& old) {
            if (!old.isEmpty())
                Report([failed = callbacks_.failed] { failed(kVanished); });
        });
        QTimer::singleShot(PatienceMs(), this, [this] { Report([failed = callbacks_.failed] { failed(kNoAnswer); }); });
    }

    bool RunByDesktop() const override { return true; }

    ~PortalPick() override
    {
        if (answered_)
            return;
        // Cancelled or given up on from this side: the desktop closes its picker.
        for (const QString& path : std::as_const(paths_))
            bus_.call(QDBusMessage::createMethodCall(kDesktop, path, kRequest, QStringLiteral("Close")),
                      QDBus::NoBlock);
    }

private Q_SLOTS:
    // Connected by name: QDBusConnection takes no member-function pointer.
    void Response(const QDBusMessage& message)
    {
        // Only the portal that took the call answers it, on the request's own path.
        if (!paths_.contains(message.path()) || (!portal_.isEmpty() && message.service() != portal_))
            return;
        answered_ = true;
        // Read only what has the signature the portal's interface gives it: any other
        // answer is an error, whatever its values.
        if (message.signature() != u"ua{sv}") {
            Report([failed = callbacks_.failed] { failed(kFailed); });
            return;
        }
        const QVariantList arguments = message.arguments();
        const uint code = arguments.value(0).toUInt();
        const auto results = qdbus_cast<QVariantMap>(arguments.value(1));
        if (code > 1) {
            Report([failed = callbacks_.failed] { failed(kFailed); });
        } else if (code == 1) {
            Report(callbacks_.cancelled);
        } else if (const auto colour = ColourOf(results)) {
            Report([taken = callbacks_.taken, colour = *colour] { taken(colour); });
        } else {
            Report([failed = callbacks_.failed] { failed(kFailed); });
        }
    }

private:
    void Listen(const QString& path)
    {
        if (paths_.contains(path))
            return;
        paths_ << path;
        bus_.connect(kDesktop, path, kRequest, QStringLiteral("Response"), this, SLOT(Response(QDBusMessage)));
    }

    void Called(QDBusPendingCallWatcher* call)
    {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isError()) {
            Report([failed = callbacks_.failed] { failed(kFailed); });
            return;
        }
        portal_ = reply.reply().service();
        Listen(reply.value().path());  // a portal before 0.9 answers on a path of its own
    }

    // Delivered once, through the event loop: a report that runs inside a D-Bus callback can
    // hang the caller.
    void Report(const std::function<void()>& report)
    {
        if (done_)
            return;
        done_ = true;
        QTimer::singleShot(0, QCoreApplication::instance(), report);
    }

    Callbacks callbacks_;
    QDBusConnection bus_;
    QStringList paths_;
    QString portal_;  // its unique name on the bus, once the call returns
    bool answered_ = false;
    bool done_ = false;
};

}  // namespace

void AskPortal(QObject* context, std::function<void(const Availability&)> answered)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const Availability none{false, QStringLiteral("Skrivbordet har ingen portal som kan hämta en färg från skärmen.")};
    if (!bus.isConnected()) {
        answered(none);
        return;
    }
    auto ask = QDBusMessage::createMethodCall(kDesktop, kDesktopPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("Get"));
    ask.setArguments({kScreenshot, QStringLiteral("version")});
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, kAskMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, none, answered] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            answered(none);
            return;
        }
        const QVariant version = reply.arguments().value(0).value<QDBusVariant>().variant();
        if (version.metaType().id() != QMetaType::UInt || version.toUInt() < kPickColorSince)
            answered({false, QStringLiteral("Skrivbordets portal är för gammal för att hämta en färg från skärmen.")});
        else
            answered({true, {}});
    });
}

std::unique_ptr<Pick> StartPortalPick(Callbacks callbacks)
{
    return std::make_unique<PortalPick>(std::move(callbacks));
}

}  // namespace eyedropper

#include "portal_picker.moc"
