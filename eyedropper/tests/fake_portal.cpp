// SPDX-License-Identifier: MIT
// A desktop portal of the tests' own: owns org.freedesktop.portal.Desktop on the session bus
// and answers the Screenshot interface's version and PickColor as the case on its command
// line demands.
// Usage: fake_portal success|cancel|error|missing|below|early|old-path|version-1
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTimer>

namespace {

// Both where the virtual object is registered and the prefix of each request path it answers with.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Packs the three doubles as one D-Bus structure, the form the color entry of a response takes.
QVariant Colour(double red, double green, double blue)
{
    QDBusArgument colour;
    colour.beginStructure();
    colour << red << green << blue;
    colour.endStructure();
    return QVariant::fromValue(colour);
}

class Portal final : public QDBusVirtualObject
{
public:
    explicit Portal(QString answer)
        : answer_(std::move(answer))
    {
    }

    QString introspect(const QString& /*path*/) const override { return {}; }

    // Every Get is answered with the version, whatever interface or property it names: 2, or 1 for
    // the version-1 case.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.member() == u"Get") {
            const uint version = answer_ == u"version-1" ? 1 : 2;
            bus.send(message.createReply(QVariant::fromValue(QDBusVariant(version))));
            return true;
        }
        if (message.member() != u"PickColor")
            return false;
        // The token comes from the options map, the call's second argument.
        const QString token
            = qdbus_cast<QVariantMap>(message.arguments().value(1)).value(QStringLiteral("handle_token")).toString();
        // The request path follows from the caller's unique name without its colon, dots turned to
        // underscores, then the token: ":1.42" with token t gives ".../request/1_42/t"; old-path
        // answers with a fixed path instead.
        const QString path = answer_ == u"old-path"
            ? kPath + QStringLiteral("/request/old/1")
            : QStringLiteral("%1/request/%2/%3").arg(kPath, message.service().mid(1).replace(u'.', u'_'), token);
        auto response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Response"));
        response.setArguments(Answer());
        const auto reply = message.createReply(QVariant::fromValue(QDBusObjectPath(path)));
        // In the early case the Response goes out before the reply naming its path, so only a
        // client already subscribed to the path it predicted hears it; otherwise it follows the
        // reply by 50 ms.
        if (answer_ == u"early") {
            bus.send(response);
            bus.send(reply);
        } else {
            bus.send(reply);
            QTimer::singleShot(50, [bus, response] { QDBusConnection(bus).send(response); });
        }
        return true;
    }

private:
    // Response code 0 is success, 1 cancelled, 2 any other end; missing succeeds with no color in
    // its results.
    QVariantList Answer() const
    {
        if (answer_ == u"cancel")
            return {1u, QVariantMap()};
        if (answer_ == u"error")
            return {2u, QVariantMap()};
        if (answer_ == u"missing")
            return {0u, QVariantMap()};
        if (answer_ == u"below")  // a hair below 18/255, 128/255 and 1: rounds to them
            return {0u, QVariantMap{{QStringLiteral("color"), Colour(0.07058, 0.50195, 0.99999)}}};
        return {0u, QVariantMap{{QStringLiteral("color"), Colour(1.0, 128 / 255.0, 0.0)}}};
    }

    QString answer_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // An empty or unknown case falls through to the default success colour.
    Portal portal(QCoreApplication::arguments().value(1));
    // Exits with 1 where the object or the portal's name cannot be taken on the session bus.
    if (!bus.registerVirtualObject(kPath, &portal)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
        return 1;
    return QCoreApplication::exec();
}
