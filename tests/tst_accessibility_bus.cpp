// SPDX-License-Identifier: MIT
// The real program on a private X server and a private session bus with the accessibility
// bus of at-spi2-core's launcher, listened to as a screen reader listens: a client finds the
// three bars over AT-SPI and sets their values thousands of times while the keyboard moves
// them too, and sets them the moment they appear in fresh starts. The program must stay up,
// and the bars end where the last sets put them.
#include "x_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

const QString kProgram = QStringLiteral(KROMALO_EXECUTABLE);
const QString kTitle = QStringLiteral("Kromalo by Tessmar, Ulvby");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
constexpr uint kScrollBarRole = 48;  // ATSPI_ROLE_SCROLL_BAR
constexpr QPoint kRedBar(252 + 340, 169 + 42);  // in its trough, on the screen

/// An object on the accessibility bus: its owner and path, as GetChildren gives them.
struct Reference
{
    QString service;
    QDBusObjectPath path;
};

const QDBusArgument& operator>>(const QDBusArgument& argument, Reference& reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const Reference& reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(Reference)

namespace {

// A session bus of the test's own, and the accessibility bus that the launcher starts on it;
// both keep their sockets in a private runtime folder, and the launcher its settings there.
class AccessibilityBus
{
public:
    explicit AccessibilityBus(const QString& display)
    {
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        // The settings service that the bus starts keeps the launcher's in a folder of its own.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime_.filePath(QStringLiteral("settings")));
        session_.setProcessEnvironment(environment);
        session_.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!session_.waitForStarted(5000) || !session_.waitForReadyRead(5000))
            return;
        address_ = QString::fromUtf8(session_.readLine().trimmed());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        environment.insert(QStringLiteral("DISPLAY"), display);
        launcher_.setProcessEnvironment(environment);
        launcher_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
        launcher_.waitForStarted(5000);
    }
    ~AccessibilityBus()
    {
        for (QProcess* process : {&launcher_, &session_}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    /// The accessibility bus and its address, once the launcher answers on the session bus;
    /// accessibility is turned on there, as a desktop does when a screen reader starts.
    QDBusConnection Connect(QString& address)
    {
        auto session = QDBusConnection::connectToBus(address_, QStringLiteral("session"));
        const auto ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
        for (int tries = 0; tries < 50; ++tries) {
            const QDBusMessage reply = session.call(ask);
            if (reply.type() == QDBusMessage::ReplyMessage) {
                address = reply.arguments().value(0).toString();
                return TurnedOn(session) ? QDBusConnection::connectToBus(address, QStringLiteral("a11y"))
                                         : QDBusConnection(QStringLiteral("none"));
            }
            QTest::qWait(100);
        }
        return QDBusConnection(QStringLiteral("none"));
    }

    bool IsRunning() const { return launcher_.state() == QProcess::Running && !address_.isEmpty(); }

private:
    static bool TurnedOn(const QDBusConnection& session)
    {
        auto set = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                  kProperties, QStringLiteral("Set"));
        set.setArguments(
            {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))});
        return session.call(set).type() == QDBusMessage::ReplyMessage;
    }

    QTemporaryDir runtime_;
    QProcess session_;
    QProcess launcher_;
    QString address_;
};

}  // namespace

class TestAccessibilityBus : public QObject
{
    Q_OBJECT

    XSession x_;
    AccessibilityBus bus_{x_.Name()};
    QDBusConnection a11y_{QStringLiteral("none")};
    QString address_;

    QDBusMessage Call(const Reference& object, const QString& interface, const QString& method,
                      const QVariantList& arguments = {})
    {
        auto call = QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
        call.setArguments(arguments);
        return a11y_.call(call);
    }

    QVariant Property(const Reference& object, const QString& interface, const QString& name)
    {
        return Call(object, kProperties, QStringLiteral("Get"), {interface, name})
            .arguments()
            .value(0)
            .value<QDBusVariant>()
            .variant();
    }

    QList<Reference> Children(const Reference& object)
    {
        QList<Reference> children;
        const QDBusMessage reply = Call(object, kAccessible, QStringLiteral("GetChildren"));
        if (reply.type() == QDBusMessage::ReplyMessage)
            reply.arguments().value(0).value<QDBusArgument>() >> children;
        return children;
    }

    // The bars by their accessible names, searched from each application's root.
    QMap<QString, Reference> Bars()
    {
        QMap<QString, Reference> bars;
        const QStringList names = a11y_.interface()->registeredServiceNames().value();
        for (const QString& name : names) {
            if (!name.startsWith(u':'))
                continue;
            QList<Reference> pending{{name, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))}};
            for (int visited = 0; !pending.isEmpty() && visited < 200; ++visited) {
                const Reference object = pending.takeFirst();
                if (Call(object, kAccessible, QStringLiteral("GetRole")).arguments().value(0).toUInt()
                    == kScrollBarRole)
                    bars.insert(Property(object, kAccessible, QStringLiteral("Name")).toString(), object);
                pending += Children(object);
            }
        }
        return bars;
    }

    void SetValue(const Reference& bar, double value, bool waitForReply)
    {
        auto set = QDBusMessage::createMethodCall(bar.service, bar.path.path(), kProperties, QStringLiteral("Set"));
        set.setArguments({kValue, QStringLiteral("CurrentValue"), QVariant::fromValue(QDBusVariant(value))});
        if (waitForReply)
            a11y_.call(set);
        else
            a11y_.send(set);
    }

    // A screen reader's interest in every event: with no listener registered, the program
    // sends no events, and most of its accessibility code never runs.
    bool ListenLikeAScreenReader()
    {
        for (const char* event : {"object:", "window:", "focus:"}) {
            auto call = QDBusMessage::createMethodCall(kRegistry, QStringLiteral("/org/a11y/atspi/registry"), kRegistry,
                                                       QStringLiteral("RegisterEvent"));
            call.setArguments({QString::fromLatin1(event), QStringList(), QString()});
            if (a11y_.call(call).type() != QDBusMessage::ReplyMessage)
                return false;
        }
        return true;
    }

    // As a command-line client sets it: over a connection of its own, gone once answered.
    void SetFromANewConnection(const Reference& bar, double value)
    {
        static int made = 0;
        auto client = QDBusConnection::connectToBus(address_, QStringLiteral("client%1").arg(++made));
        auto set = QDBusMessage::createMethodCall(bar.service, bar.path.path(), kProperties, QStringLiteral("Set"));
        set.setArguments({kValue, QStringLiteral("CurrentValue"), QVariant::fromValue(QDBusVariant(value))});
        client.call(set);
        QDBusConnection::disconnectFromBus(client.name());
    }

private Q_SLOTS:
    void initTestCase()
    {
        qDBusRegisterMetaType<Reference>();
        qDBusRegisterMetaType<QList<Reference>>();
        QVERIFY2(x_.IsRunning(), "Xvfb did not start");
        QVERIFY2(bus_.IsRunning(), "no private session bus with at-spi-bus-launcher: run scripts/install-deps test");
        a11y_ = bus_.Connect(address_);
        QVERIFY2(a11y_.isConnected(), "the accessibility bus did not answer");
        QVERIFY2(ListenLikeAScreenReader(), "the accessibility registry refused a listener");
    }

    void barsSetThousandsOfTimesWhileTheyMove()
    {
        auto kromalo = x_.Start(kProgram);
        const auto window = x_.WaitForWindow(*kromalo, kTitle);
        QVERIFY(window);
        QMap<QString, Reference> bars;
        QTRY_COMPARE_WITH_TIMEOUT((bars = Bars()).keys(),
                                  (QStringList{QStringLiteral("Blå"), QStringLiteral("Grön"), QStringLiteral("Röd")}),
                                  10000);

        // The keyboard moves the focused bar while the client sets all three, most sets sent
        // without waiting, so that they arrive amid the program's own updates.
        const QList<Reference> order{bars[QStringLiteral("Röd")], bars[QStringLiteral("Grön")],
                                     bars[QStringLiteral("Blå")]};
        x_.Click(kRedBar);
        std::mt19937 random(20261213);
        for (int set = 0; set < 3000; ++set) {
            SetValue(order[set % 3], std::uniform_int_distribution(0, 255)(random), set % 25 == 0);
            if (set % 7 == 0)
                x_.Key(set % 2 ? "Right" : "Left");
            if (set % 300 == 0)
                x_.Key("Tab");
        }
        const double last[] = {255, 128, 0};
        for (int bar = 0; bar < 3; ++bar)
            SetValue(order[bar], last[bar], true);
        for (int bar = 0; bar < 3; ++bar)
            QCOMPARE(Property(order[bar], kValue, QStringLiteral("CurrentValue")).toDouble(), last[bar]);

        QCOMPARE(kromalo->state(), QProcess::Running);
        x_.Close(window);
        QVERIFY2(kromalo->waitForFinished(10000) && kromalo->exitStatus() == QProcess::NormalExit
                     && kromalo->exitCode() == 0,
                 kromalo->readAllStandardError().constData());
    }

    // Calls that lack arguments, as a command-line client sends them when asked to list a
    // bar's properties or to call SetCurrentValue as a method: each is answered with an
    // error, and the program stays up with its bars still answering.
    void callsWithoutTheirArgumentsAreRefused_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("property listing") << kProperties << QStringLiteral("GetAll") << QVariantList{kValue};
        QTest::newRow("property without its name") << kProperties << QStringLiteral("Get") << QVariantList{kValue};
        QTest::newRow("set without a value")
            << kProperties << QStringLiteral("Set") << QVariantList{kValue, QStringLiteral("CurrentValue")};
        QTest::newRow("SetCurrentValue as a method")
            << kValue << QStringLiteral("SetCurrentValue") << QVariantList{200.0};
        QTest::newRow("child without its index") << kAccessible << QStringLiteral("GetChildAtIndex") << QVariantList{};
        QTest::newRow("action without its index")
            << QStringLiteral("org.a11y.atspi.Action") << QStringLiteral("DoAction") << QVariantList{};
    }
    void callsWithoutTheirArgumentsAreRefused()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        auto kromalo = x_.Start(kProgram);
        QMap<QString, Reference> bars;
        QTRY_COMPARE_WITH_TIMEOUT((bars = Bars()).size(), 3, 10000);
        const Reference red = bars[QStringLiteral("Röd")];

        for (int call = 0; call < 5; ++call)
            QCOMPARE(Call(red, interface, method, arguments).type(), QDBusMessage::ErrorMessage);

        SetValue(red, 200, true);
        QCOMPARE(Property(red, kValue, QStringLiteral("CurrentValue")).toDouble(), 200.0);
        QCOMPARE(kromalo->state(), QProcess::Running);
        const auto window = x_.WaitForWindow(*kromalo, kTitle);
        QVERIFY(window);
        x_.Close(window);
        QVERIFY(kromalo->waitForFinished(10000) && kromalo->exitCode() == 0);
    }

    // Fresh starts, the bars set the moment they can be found.
    void setAsSoonAsTheBarsAppear()
    {
        for (int start = 0; start < 10; ++start) {
            auto kromalo = x_.Start(kProgram);
            QMap<QString, Reference> bars;
            QTRY_COMPARE_WITH_TIMEOUT((bars = Bars()).size(), 3, 10000);
            SetFromANewConnection(bars[QStringLiteral("Röd")], 200);
            SetFromANewConnection(bars[QStringLiteral("Blå")], 255);
            QCOMPARE(Property(bars[QStringLiteral("Röd")], kValue, QStringLiteral("CurrentValue")).toDouble(), 200.0);

            const auto window = x_.WaitForWindow(*kromalo, kTitle);
            QVERIFY(window);
            x_.Close(window);
            QVERIFY2(kromalo->waitForFinished(10000) && kromalo->exitStatus() == QProcess::NormalExit
                         && kromalo->exitCode() == 0,
                     kromalo->readAllStandardError().constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestAccessibilityBus)
#include "tst_accessibility_bus.moc"
