// SPDX-License-Identifier: MIT
// A desktop portal of the tests' own: owns org.freedesktop.portal.Desktop on the session bus
// and answers the Screenshot interface's version and PickColor as the case on its command
// line demands.
// Usage: fake_portal PICK [SCREENSHOT], PICK one of success|cancel|error|missing|below|early|old-path|version-1
//        |results-a{ss}|results-a{si}|results-a{iv}|results-ai|code-string|code-double
//        |huge|mixed|below-zero|not-a-number|colour-of-ints|version-string|version-double|version-int
//        |vanish (ends once it has the request)|silent (never answers it)|slow (tells its version after 3 s)
//        |silent-once (answers the second request, not the first)
//        |stranger (the answer comes from another client on the bus, never from the portal)
// A second argument answers Screenshot: refused (code 2), no-file (a file that is not
// there), or the path of a picture, which is copied to a file of its own for each request
// (as a portal writes one); without it the portal has no Screenshot method. Further
// arguments start more of the desktop: pictures-allowed, a permission store that keeps the
// user's yes to pictures; kwin:OUTPUT=PATH, KWin's screenshot interface, which gives that
// picture for that output (kwin-refused: one that refuses every call).
// It writes "asked" for each PickColor, "pictured" for each Screenshot, "wrote PATH" for each
// picture it writes, and "closed" for each request closed by its caller, a line each, on
// standard output.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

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
    Portal(QString answer, QString picture)
        : answer_(std::move(answer))
        , picture_(std::move(picture))
    {
    }

    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.member() == u"Get") {
            const QDBusMessage reply = message.createReply(QVariant::fromValue(QDBusVariant(Version())));
            QTimer::singleShot(answer_ == u"slow" ? 3000 : 0, [bus, reply] { QDBusConnection(bus).send(reply); });
            return true;
        }
        if (message.member() == u"Close") {
            Say("closed");
            bus.send(message.createReply());
            return true;
        }
        if (message.member() == u"Screenshot" && !picture_.isEmpty())
            return Picture(message, bus);
        if (message.member() != u"PickColor")
            return false;
        Say("asked");
        const bool silent = answer_ == u"silent" || (answer_ == u"silent-once" && ++asked_ == 1);
        const QString path = answer_ == u"old-path" ? kPath + QStringLiteral("/request/old/1") : RequestPath(message);
        auto response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Response"));
        response.setArguments(Answer());
        const auto reply = message.createReply(QVariant::fromValue(QDBusObjectPath(path)));
        if (answer_ == u"vanish") {
            bus.send(reply);
            QTimer::singleShot(100, [] { std::_Exit(0); });
        } else if (silent) {
            bus.send(reply);
        } else if (answer_ == u"stranger") {
            bus.send(reply);
            QTimer::singleShot(50, [response] {
                QDBusConnection stranger
                    = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
                stranger.send(response);
            });
        } else if (answer_ == u"early") {
            bus.send(response);
            bus.send(reply);
        } else {
            bus.send(reply);
            QTimer::singleShot(50, [bus, response] { QDBusConnection(bus).send(response); });
        }
        return true;
    }

private:
    static QString RequestPath(const QDBusMessage& message)
    {
        const QString token
            = qdbus_cast<QVariantMap>(message.arguments().value(1)).value(QStringLiteral("handle_token")).toString();
        return QStringLiteral("%1/request/%2/%3").arg(kPath, message.service().mid(1).replace(u'.', u'_'), token);
    }

    bool Picture(const QDBusMessage& message, const QDBusConnection& bus)
    {
        Say("pictured");
        const QString path = RequestPath(message);
        auto response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Response"));
        if (picture_ == u"refused") {
            response.setArguments({2u, QVariantMap()});
        } else if (picture_ == u"no-file") {
            response.setArguments(
                {0u, QVariantMap{{QStringLiteral("uri"), QStringLiteral("file:///tmp/kromalo-none.png")}}});
        } else {
            QTemporaryFile written(QDir::temp().filePath(QStringLiteral("fake-portal-XXXXXX.png")));
            written.setAutoRemove(false);
            QFile picture(picture_);
            if (!written.open() || !picture.open(QIODevice::ReadOnly))
                return false;
            written.write(picture.readAll());
            written.close();
            Say(qPrintable(QStringLiteral("wrote ") + written.fileName()));
            response.setArguments(
                {0u, QVariantMap{{QStringLiteral("uri"), QUrl::fromLocalFile(written.fileName()).toString()}}});
        }
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(path))));
        bus.send(response);
        return true;
    }

    QVariant Version() const
    {
        if (answer_ == u"version-1")
            return 1u;
        if (answer_ == u"version-string")
            return QStringLiteral("2");
        if (answer_ == u"version-double")
            return 2.0;
        if (answer_ == u"version-int")
            return -1;
        return 2u;
    }

    // Answers of the wrong types, and components far out of range.
    QVariantList Odd() const
    {
        const QVariantMap colour{{QStringLiteral("color"), Colour(1.0, 0.5, 0.0)}};
        if (answer_ == u"results-a{ss}")
            return {0u,
                    QVariant::fromValue(QMap<QString, QString>{{QStringLiteral("color"), QStringLiteral("FF8000")}})};
        if (answer_ == u"results-a{si}")
            return {0u, QVariant::fromValue(QMap<QString, int>{{QStringLiteral("color"), 1}})};
        if (answer_ == u"results-a{iv}")
            return {0u, QVariant::fromValue(QMap<int, QDBusVariant>{{1, QDBusVariant(1.0)}})};
        if (answer_ == u"results-ai")
            return {0u, QVariant::fromValue(QList<int>{1, 2, 3})};
        if (answer_ == u"code-string")
            return {QStringLiteral("0"), colour};
        if (answer_ == u"code-double")
            return {0.4, colour};
        if (answer_ == u"huge")
            return {0u, QVariantMap{{QStringLiteral("color"), Colour(1e300, 1e300, 1e300)}}};
        if (answer_ == u"mixed")
            return {0u, QVariantMap{{QStringLiteral("color"), Colour(1e17, 0.5, 0)}}};
        if (answer_ == u"below-zero")
            return {0u, QVariantMap{{QStringLiteral("color"), Colour(-1e300, 0.5, -1)}}};
        if (answer_ == u"not-a-number")
            return {0u, QVariantMap{{QStringLiteral("color"), Colour(qQNaN(), 0.5, 0)}}};
        if (answer_ == u"colour-of-ints") {
            QDBusArgument ints;
            ints.beginStructure();
            ints << 255 << 128 << 0;
            ints.endStructure();
            return {0u, QVariantMap{{QStringLiteral("color"), QVariant::fromValue(ints)}}};
        }
        return {};
    }

    QVariantList Answer() const
    {
        if (const QVariantList odd = Odd(); !odd.isEmpty())
            return odd;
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

    static void Say(const char* line)
    {
        std::puts(line);
        std::fflush(stdout);
    }

    QString answer_;
    QString picture_;
    int asked_ = 0;
};

// The desktop's permission store, holding a yes to pictures for programs outside a sandbox.
class PermissionStore final : public QDBusVirtualObject
{
public:
    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.member() != u"Lookup")
            return false;
        QDBusArgument permissions;
        permissions.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QStringList>());
        permissions.beginMapEntry();
        permissions << QString() << QStringList{QStringLiteral("yes")};
        permissions.endMapEntry();
        permissions.endMap();
        return bus.send(
            message.createReply({QVariant::fromValue(permissions), QVariant::fromValue(QDBusVariant(QByteArray()))}));
    }
};

// KWin's screenshot interface: each output's picture as raw pixels through the caller's pipe.
class KWinScreenShot final : public QDBusVirtualObject
{
public:
    explicit KWinScreenShot(QMap<QString, QString> pictures)
        : pictures_(std::move(pictures))
    {
    }

    QString introspect(const QString& /*path*/) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        if (message.member() != u"CaptureScreen" || message.arguments().size() != 3)
            return false;
        const QString output = message.arguments().at(0).toString();
        if (pictures_.isEmpty() || !pictures_.contains(output))
            return bus.send(message.createErrorReply(QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized"),
                                                     QStringLiteral("refused")));
        const QImage picture = QImage(pictures_.value(output)).convertToFormat(QImage::Format_RGB32);
        const QDBusUnixFileDescriptor pipe = message.arguments().at(2).value<QDBusUnixFileDescriptor>();
        bus.send(message.createReply(QVariantMap{{QStringLiteral("type"), QStringLiteral("raw")},
                                                 {QStringLiteral("width"), uint(picture.width())},
                                                 {QStringLiteral("height"), uint(picture.height())},
                                                 {QStringLiteral("stride"), uint(picture.bytesPerLine())},
                                                 {QStringLiteral("format"), uint(picture.format())},
                                                 {QStringLiteral("scale"), 1.0}}));
        QFile out;
        if (out.open(pipe.fileDescriptor(), QIODevice::WriteOnly))
            out.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
        return true;
    }

private:
    QMap<QString, QString> pictures_;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    qDBusRegisterMetaType<QMap<QString, QString>>();
    qDBusRegisterMetaType<QMap<QString, int>>();
    qDBusRegisterMetaType<QMap<int, QDBusVariant>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(QCoreApplication::arguments().value(1), QCoreApplication::arguments().value(2));
    if (!bus.registerVirtualObject(kPath, &portal, QDBusConnection::SubPath)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")))
        return 1;
    const QStringList more = QCoreApplication::arguments().mid(3);
    PermissionStore store;
    if (more.contains(QStringLiteral("pictures-allowed"))
        && (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/impl/portal/PermissionStore"), &store)
            || !bus.registerService(QStringLiteral("org.freedesktop.impl.portal.PermissionStore"))))
        return 1;
    QMap<QString, QString> kwinPictures;
    for (const QString& argument : more)
        if (argument.startsWith(u"kwin:"))
            kwinPictures.insert(argument.mid(5).section(u'=', 0, 0), argument.section(u'=', 1));
    KWinScreenShot kwin(kwinPictures);
    if ((more.contains(QStringLiteral("kwin-refused")) || !kwinPictures.isEmpty())
        && (!bus.registerVirtualObject(QStringLiteral("/org/kde/KWin/ScreenShot2"), &kwin)
            || !bus.registerService(QStringLiteral("org.kde.KWin"))))
        return 1;
    return QCoreApplication::exec();
}
