// SPDX-License-Identifier: MIT
#include "accessibility_guard.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>

#include <optional>

namespace frame {

namespace {

using namespace Qt::StringLiterals;

// Where Qt's bridge serves every accessible object, on the connection it names "a11y".
const QString kConnection = QStringLiteral("a11y");
const QString kObjects = QStringLiteral("/org/a11y/atspi/accessible");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

class Guard final : public QDBusVirtualObject
{
public:
    explicit Guard(QDBusVirtualObject* adaptor)
        : QDBusVirtualObject(adaptor)
        , adaptor_(adaptor)
    {
    }

    QString introspect(const QString& path) const override { return adaptor_->introspect(path); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() == QDBusMessage::MethodCallMessage && !Complete(message)) {
            connection.send(message.createErrorReply(QDBusError::InvalidArgs,
                                                     QStringLiteral("%1.%2: arguments missing or not supported")
                                                         .arg(message.interface(), message.member())));
            return true;
        }
        return adaptor_->handleMessage(message, connection);
    }

private:
    static QString Key(QStringView interface, QStringView member)
    {
        return interface.toString() + u'.' + member.toString();
    }

    // Whether the call carries every argument that the adaptor will read for it.
    bool Complete(const QDBusMessage& message)
    {
        const qsizetype given = message.arguments().size();
        if (message.interface() == kProperties) {
            // The adaptor reads a property's interface and name, and for Set the value; it
            // takes GetAll for a Get and reads a name that never comes.
            if (message.member() == u"Get")
                return given >= 2;
            if (message.member() == u"Set")
                return given >= 3;
            return false;
        }
        const std::optional<int> declared = Declared(message);
        // The adaptor takes a call named after a property's setter for that property's Set,
        // and reads the value where Set has it: third.
        if (setters_.contains(Key(message.interface(), message.member())))
            return given >= 3;
        return !declared || given >= *declared;
    }

    // The arguments of the method as the adaptor's own description of the object gives them.
    std::optional<int> Declared(const QDBusMessage& message)
    {
        if (!described_.contains(message.interface()))
            Learn(adaptor_->introspect(message.path()));
        const auto found = declared_.constFind(Key(message.interface(), message.member()));
        return found == declared_.cend() ? std::nullopt : std::optional<int>(*found);
    }

    void Learn(const QString& description)
    {
        QXmlStreamReader xml(QStringLiteral("<node>%1</node>").arg(description));
        QString interface;
        QString method;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (xml.name() == u"interface") {
                interface = attributes.value("name"_L1).toString();
                described_.insert(interface);
            } else if (xml.name() == u"method") {
                method = Key(interface, attributes.value("name"_L1));
                declared_.insert(method, 0);
            } else if (xml.name() == u"property") {
                method.clear();
                if (attributes.value("access"_L1) == "readwrite"_L1)
                    setters_.insert(Key(interface, QStringLiteral("Set%1").arg(attributes.value("name"_L1))));
            } else if (xml.name() == u"arg") {
                if (!method.isEmpty() && attributes.value("direction"_L1) != "out"_L1)
                    ++declared_[method];
            } else if (xml.name() != u"annotation") {
                method.clear();
            }
        }
    }

    QDBusVirtualObject* adaptor_;
    QSet<QString> described_;
    QHash<QString, int> declared_;
    QSet<QString> setters_;
};

// Once the bridge has put its adaptor on the bus, the guard takes its place there.
void Wrap()
{
    QDBusConnection bus(kConnection);
    auto* adaptor = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kObjects));
    if (!adaptor || dynamic_cast<Guard*>(adaptor))
        return;
    bus.unregisterObject(kObjects);
    if (!bus.registerVirtualObject(kObjects, new Guard(adaptor), QDBusConnection::SubPath))
        bus.registerVirtualObject(kObjects, adaptor, QDBusConnection::SubPath);
}

// Told as the bridge turns accessibility on, just before it puts its adaptor on the bus.
class Activation final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            QTimer::singleShot(0, Wrap);
    }
};

}  // namespace

void GuardAccessibilityBus()
{
    static Activation activation;
    QAccessible::installActivationObserver(&activation);
    if (QAccessible::isActive())
        QTimer::singleShot(0, Wrap);
}

}  // namespace frame
