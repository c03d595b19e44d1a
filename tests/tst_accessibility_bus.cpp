// SPDX-License-Identifier: MIT
// The real program on a private X server and a private session bus with the accessibility
// bus of at-spi2-core's launcher, listened to as a screen reader listens: a client finds the
// three bars over AT-SPI and sets their values thousands of times while the keyboard moves
// them too, and sets them the moment they appear in fresh starts. The program must stay up,
// and the bars end where the last sets put them.
#include "main_window_place.h"
#include "session_bus.h"
#include "x_session.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <climits>
#include <optional>
#include <random>

namespace {

const QString kProgram = QStringLiteral(KROMALO_EXECUTABLE);
const QString kTitle = QStringLiteral("Kromalo by Tessmar, Ulvby");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kValue = QStringLiteral("org.a11y.atspi.Value");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
constexpr uint kScrollBarRole = 48;  // ATSPI_ROLE_SCROLL_BAR
constexpr uint kAlertRole = 2;       // ATSPI_ROLE_ALERT
// Texts that Qt's own search for a word at their start never finished.
const QStringList kTextsWithNoWordFirst{QStringLiteral("#f80"), QStringLiteral(" f80"),
                                        QStringLiteral("\u0301f80"), QStringLiteral("# "), QStringLiteral(" ")};
constexpr QPoint kRedBar = kMainWindowClientArea.topLeft() + QPoint(340, 42);  // in its trough, on the screen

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
        : session_(SessionBus::Services::Installed, Environment(runtime_))
    {
        if (!session_.IsRunning())
            return;
        auto environment = Environment(runtime_);
        environment.insert(QStringLiteral("DISPLAY"), display);
        launcher_.setProcessEnvironment(environment);
        launcher_.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
        launcher_.waitForStarted(5000);
    }
    ~AccessibilityBus()
    {
        launcher_.terminate();
        launcher_.waitForFinished(5000);
    }

    /// The accessibility bus and its address, once the launcher answers on the session bus;
    /// accessibility is turned on there, as a desktop does when a screen reader starts.
    QDBusConnection Connect(QString& address)
    {
        auto session = QDBusConnection::connectToBus(session_.Address(), QStringLiteral("session"));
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

    bool IsRunning() const { return launcher_.state() == QProcess::Running && session_.IsRunning(); }

private:
    // The sockets in a private runtime folder, and the settings service that the bus starts
    // keeps the launcher's in a folder of its own.
    static QProcessEnvironment Environment(const QTemporaryDir& runtime)
    {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("settings")));
        return environment;
    }

    static bool TurnedOn(const QDBusConnection& session)
    {
        auto set = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                  kProperties, QStringLiteral("Set"));
        set.setArguments(
            {QStringLiteral("org.a11y.Status"), QStringLiteral("IsEnabled"), QVariant::fromValue(QDBusVariant(true))});
        return session.call(set).type() == QDBusMessage::ReplyMessage;
    }

    QTemporaryDir runtime_;
    SessionBus session_;
    QProcess launcher_;
};

}  // namespace

class TestAccessibilityBus : public QObject
{
    Q_OBJECT

    XSession x_;
    AccessibilityBus bus_{x_.Name()};
    QDBusConnection a11y_{QStringLiteral("none")};
    QString lastError_;
    QString address_;
    QList<Reference> shown_;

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

    // Every object of the program's tree, searched from each application's root.
    QList<Reference> Objects()
    {
        QList<Reference> objects;
        const QStringList names = a11y_.interface()->registeredServiceNames().value();
        for (const QString& name : names) {
            if (!name.startsWith(u':'))
                continue;
            QList<Reference> pending{{name, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))}};
            for (int visited = 0; !pending.isEmpty() && visited < 200; ++visited) {
                const Reference object = pending.takeFirst();
                if (!StillAnswers(object))
                    continue;  // another client on the bus, not an application
                objects << object;
                pending += Children(object);
            }
        }
        return objects;
    }

    // The bars by their accessible names.
    QMap<QString, Reference> Bars()
    {
        QMap<QString, Reference> bars;
        for (const Reference& object : Objects())
            if (Call(object, kAccessible, QStringLiteral("GetRole")).arguments().value(0).toUInt() == kScrollBarRole)
                bars.insert(Property(object, kAccessible, QStringLiteral("Name")).toString(), object);
        return bars;
    }

    // The object of that accessible name.
    std::optional<Reference> Named(const QString& name)
    {
        for (const Reference& object : Objects())
            if (Property(object, kAccessible, QStringLiteral("Name")).toString() == name)
                return object;
        return std::nullopt;
    }

    // What the object declares: its interfaces, each with its methods' signatures and its
    // properties' types.
    struct Declared
    {
        QMap<QString, QString> methods;
        QMap<QString, QString> properties;
    };
    QMap<QString, Declared> Describe(const Reference& object)
    {
        const QDBusMessage reply
            = Call(object, QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        QMap<QString, Declared> described;
        QXmlStreamReader xml(reply.arguments().value(0).toString());
        QString interface;
        QString method;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString name = xml.attributes().value(QStringLiteral("name")).toString();
            if (xml.name() == u"interface") {
                interface = name;
                described[interface];
            } else if (xml.name() == u"method") {
                method = name;
                described[interface].methods[method];
            } else if (xml.name() == u"property") {
                described[interface].properties[name] = xml.attributes().value(QStringLiteral("type")).toString();
                method.clear();
            } else if (xml.name() == u"arg" && !method.isEmpty()
                       && xml.attributes().value(QStringLiteral("direction")) != u"out") {
                described[interface].methods[method] += xml.attributes().value(QStringLiteral("type")).toString();
            }
        }
        return described;
    }

    // Whether the call was answered, with a reply or an error, within five seconds.
    bool Answered(const Reference& object, const QString& interface, const QString& method,
                  const QVariantList& arguments)
    {
        auto call = QDBusMessage::createMethodCall(object.service, object.path.path(), interface, method);
        call.setArguments(arguments);
        const QDBusMessage reply = a11y_.call(call, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ErrorMessage)
            lastError_ = reply.errorName() + u' ' + reply.errorMessage();
        return reply.type() == QDBusMessage::ReplyMessage
            || (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() != u"org.freedesktop.DBus.Error.NoReply"
                && reply.errorName() != u"org.freedesktop.DBus.Error.ServiceUnknown"
                && reply.errorName() != u"org.freedesktop.DBus.Error.Timeout");
    }

    // The program on the bus, still answering.
    bool StillAnswers(const Reference& object)
    {
        return Call(object, kAccessible, QStringLiteral("GetRole")).type() == QDBusMessage::ReplyMessage;
    }

    // Closes every window of the program, as a user would, and waits for it to end.
    bool ClosesWithSuccess(QProcess& kromalo)
    {
        for (const QString& title : {QStringLiteral("Om.."), kTitle})
            if (const auto window = x_.WaitForWindow(kromalo, title, 0))
                x_.Close(window);
        const bool ended = kromalo.waitForFinished(10000);
        return ended && kromalo.exitStatus() == QProcess::NormalExit && kromalo.exitCode() == 0;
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

public Q_SLOTS:
    // Each object that says it now shows.
    void StateChanged(const QDBusMessage& message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.value(0).toString() == u"showing" && arguments.value(1).toInt() == 1)
            shown_ << Reference{message.service(), QDBusObjectPath(message.path())};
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

    // Calls that crashed the program, froze it or went unanswered, each on a fresh start:
    // each must be answered within five seconds, and the program must go on answering.
    void hostileCallsAreAnswered_data()
    {
        QTest::addColumn<QString>("object");  // by its accessible name
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        const QString code = QStringLiteral("Hexadecimal kod");
        const QString button = QStringLiteral("Avsluta");
        const QString text = QStringLiteral("org.a11y.atspi.Text");
        const QString editable = QStringLiteral("org.a11y.atspi.EditableText");
        const auto get = [](const char* name, const QString& on, const char* interface, const char* property) {
            QTest::newRow(name) << on << kProperties << QStringLiteral("Get")
                                << QVariantList{QString::fromLatin1(interface), QString::fromLatin1(property)};
        };
        get("Get of Text.RangeExtents", code, "org.a11y.atspi.Text", "RangeExtents");
        get("Get of Text.OffsetAtPoint", code, "org.a11y.atspi.Text", "OffsetAtPoint");
        get("Get of Text.BoundedRanges", code, "org.a11y.atspi.Text", "BoundedRanges");
        get("Get of Component.AccessibleAtPoint", button, "org.a11y.atspi.Component", "AccessibleAtPoint");
        for (const char* method : {"PasteText", "DeleteText", "InsertText", "CutText", "CopyText", "SetTextContents"})
            QTest::newRow(qPrintable(QStringLiteral("EditableText.%1 on a button").arg(QLatin1String(method))))
                << button << editable << QString::fromLatin1(method) << QVariantList{};
        QTest::newRow("CutText(0, -2147483647) on a button")
            << button << editable << QStringLiteral("CutText") << QVariantList{0, -2147483647};
        QTest::newRow("DeleteText(dict, INT_MIN)")
            << code << editable << QStringLiteral("DeleteText") << QVariantList{QVariantMap(), INT_MIN};
        for (uint boundary = 1; boundary <= 6; ++boundary)
            QTest::newRow(qPrintable(QStringLiteral("GetTextAtOffset(end, %1)").arg(boundary)))
                << code << text << QStringLiteral("GetTextAtOffset") << QVariantList{8, boundary};
        QTest::newRow("GetTextBeforeOffset(end, word)")
            << code << text << QStringLiteral("GetTextBeforeOffset") << QVariantList{8, 1u};
        QTest::newRow("GetRangeExtents(0, INT_MAX)")
            << code << text << QStringLiteral("GetRangeExtents") << QVariantList{0, INT_MAX, 0u};
        QTest::newRow("InsertText far beyond the end")
            << code << editable << QStringLiteral("InsertText") << QVariantList{100000000, QStringLiteral("x"), 1};
        QTest::newRow("InsertText of 2^31 - 1 characters")
            << code << editable << QStringLiteral("InsertText") << QVariantList{0, QStringLiteral("x"), INT_MAX};
        QTest::newRow("GetBoundedRanges")
            << code << text << QStringLiteral("GetBoundedRanges") << QVariantList{0, 0, 10, 10, 0u, 0u, 0u};
        QTest::newRow("Application.SetId") << QStringLiteral("kromalo") << QStringLiteral("org.a11y.atspi.Application")
                                           << QStringLiteral("SetId") << QVariantList{5};
        QTest::newRow("Set of Application.Id")
            << QStringLiteral("kromalo") << kProperties << QStringLiteral("Set")
            << QVariantList{QStringLiteral("org.a11y.atspi.Application"), QStringLiteral("Id"),
                            QVariant::fromValue(QDBusVariant(5))};
        QTest::newRow("Set of a value that is not a number")
            << QStringLiteral("Röd") << kProperties << QStringLiteral("Set")
            << QVariantList{kValue, QStringLiteral("CurrentValue"), QVariant::fromValue(QDBusVariant(qQNaN()))};
        QTest::newRow("Set of a value of another type")
            << QStringLiteral("Röd") << kProperties << QStringLiteral("Set")
            << QVariantList{kValue, QStringLiteral("CurrentValue"),
                            QVariant::fromValue(QDBusVariant(QStringLiteral("x")))};
    }
    void hostileCallsAreAnswered()
    {
        QFETCH(QString, object);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        // The code field shows "00 00 00": eight characters.
        const auto target = object == u"kromalo"
            ? std::optional(
                Reference{Bars().first().service, QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))})
            : Named(object);
        QVERIFY2(target, qPrintable(object));
        for (int call = 0; call < 3; ++call)
            QVERIFY2(Answered(*target, interface, method, arguments), "unanswered within five seconds");
        QVERIFY(StillAnswers(*target));
        QVERIFY2(ClosesWithSuccess(*kromalo), kromalo->readAllStandardError().constData());
    }

    // The extents of a range of a long text: Qt unites every character's rectangle, each
    // found anew along the text, which took longer than any caller waits.
    void rangeExtentsOfALongText()
    {
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        const auto field = Named(QStringLiteral("Röd, decimalt"));
        QVERIFY(field);
        Call(*field, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"),
             {QString(100001, u'7')});
        QTRY_COMPARE(Property(*field, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CharacterCount")).toInt(),
                     100001);
        QVERIFY2(Answered(*field, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetRangeExtents"),
                          {7, 100000000, 0u}),
                 "unanswered within five seconds");
        QVERIFY(StillAnswers(*field));
        QVERIFY2(ClosesWithSuccess(*kromalo), kromalo->readAllStandardError().constData());
    }

    // A screen reader reads a typed code by words: Qt's own search never ended where a text
    // starts with no word. Every boundary at every offset, before, at and after it.
    void wordsOfTextsThatStartWithNoWord()
    {
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        const auto code = Named(QStringLiteral("Hexadecimal kod"));
        QVERIFY(code);
        const QString text = QStringLiteral("org.a11y.atspi.Text");
        for (const QString& typed : kTextsWithNoWordFirst) {
            QVERIFY(Answered(*code, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"),
                             {typed}));
            for (const char* member : {"GetTextBeforeOffset", "GetTextAtOffset", "GetTextAfterOffset"})
                for (uint boundary = 0; boundary <= 6; ++boundary)
                    for (int offset = -1; offset <= typed.size() + 1; ++offset)
                        QVERIFY2(Answered(*code, text, QString::fromLatin1(member), {offset, boundary}),
                                 qPrintable(QStringLiteral("%1(%2, %3) on \"%4\" unanswered")
                                                .arg(QLatin1String(member))
                                                .arg(offset)
                                                .arg(boundary)
                                                .arg(typed)));
        }
        QVERIFY(StillAnswers(*code));
        QVERIFY2(ClosesWithSuccess(*kromalo), kromalo->readAllStandardError().constData());
    }

    // The quit button, pressed by a screen reader, ends the program at once and well.
    void quitPressedByAScreenReader()
    {
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        const auto button = Named(QStringLiteral("Avsluta"));
        QVERIFY(button);
        QElapsedTimer ending;
        ending.start();
        Call(*button, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0});
        QVERIFY2(kromalo->waitForFinished(10000), "still running");
        qInfo("ended %lld ms after the call", static_cast<long long>(ending.elapsed()));
        QCOMPARE(kromalo->exitStatus(), QProcess::NormalExit);
        QCOMPARE(kromalo->exitCode(), 0);
    }

    // A note appears as a screen reader hears of an alert: its showing, as it shows. The
    // code field refuses a text typed into it and Enter.
    void noteIsAnnouncedAsItAppears()
    {
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        const auto field = Named(QStringLiteral("Hexadecimal kod"));
        QVERIFY(field);
        const QDBusArgument extents = Call(*field, QStringLiteral("org.a11y.atspi.Component"),
                                           QStringLiteral("GetExtents"), {0u})
                                          .arguments()
                                          .value(0)
                                          .value<QDBusArgument>();
        int x = 0, y = 0, width = 0, height = 0;
        extents.beginStructure();
        extents >> x >> y >> width >> height;
        extents.endStructure();
        QVERIFY(a11y_.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                              QStringLiteral("StateChanged"), this, SLOT(StateChanged(QDBusMessage))));
        shown_.clear();
        x_.Click(QPoint(x + width / 2, y + height / 2));
        x_.Type(QStringLiteral("zz"));
        x_.Key("Return");
        const auto announced = [&] {
            for (const Reference& object : std::as_const(shown_))
                if (Call(object, kAccessible, QStringLiteral("GetRole")).arguments().value(0).toUInt() == kAlertRole
                    && !Property(object, kAccessible, QStringLiteral("Name")).toString().isEmpty())
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(announced(), 5000);
        a11y_.disconnect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                         QStringLiteral("StateChanged"), this, SLOT(StateChanged(QDBusMessage)));
        QVERIFY2(ClosesWithSuccess(*kromalo), kromalo->readAllStandardError().constData());
    }

    // What a screen reader sends as it reads the window goes through: every object's role,
    // state, interfaces and properties, and the text of each field.
    void whatAScreenReaderSendsIsServed()
    {
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        int calls = 0;
        const auto served = [&](const Reference& object, const QString& interface, const QString& method,
                                const QVariantList& arguments = {}) {
            ++calls;
            const QDBusMessage reply = Call(object, interface, method, arguments);
            return reply.type() == QDBusMessage::ReplyMessage
                || reply.errorName() != u"org.freedesktop.DBus.Error.InvalidArgs";
        };
        for (const Reference& object : Objects()) {
            const auto described = Describe(object);
            for (const char* method :
                 {"GetRole", "GetRoleName", "GetLocalizedRoleName", "GetState", "GetInterfaces", "GetAttributes",
                  "GetRelationSet", "GetApplication", "GetChildren", "GetIndexInParent"})
                QVERIFY2(served(object, kAccessible, QString::fromLatin1(method)), method);
            for (const auto& [interface, declared] : described.asKeyValueRange())
                for (const QString& property : declared.properties.keys())
                    QVERIFY2(served(object, kProperties, QStringLiteral("Get"), {interface, property}),
                             qPrintable(interface + u'.' + property));
            if (described.contains(QStringLiteral("org.a11y.atspi.Component")))
                QVERIFY(served(object, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"), {0u}));
            if (described.contains(QStringLiteral("org.a11y.atspi.Text"))) {
                const QString text = QStringLiteral("org.a11y.atspi.Text");
                QVERIFY(served(object, text, QStringLiteral("GetText"), {0, -1}));
                for (uint boundary = 0; boundary <= 6; ++boundary)
                    QVERIFY(served(object, text, QStringLiteral("GetTextAtOffset"), {0, boundary}));
                QVERIFY(served(object, text, QStringLiteral("GetCharacterExtents"), {0, 0u}));
                QVERIFY(served(object, text, QStringLiteral("GetNSelections")));
                QVERIFY(served(object, text, QStringLiteral("GetAttributeRun"), {0, true}));
            }
            if (described.contains(QStringLiteral("org.a11y.atspi.Action")))
                QVERIFY(served(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions")));
        }
        qInfo("%d calls, none refused", calls);
        QVERIFY2(ClosesWithSuccess(*kromalo), kromalo->readAllStandardError().constData());
    }

    // Thousands of calls, seeded at random, over every object, interface and member, with
    // wrong counts, types and ranges (KROMALO_SEED replays a run, KROMALO_FUZZ_CALLS sets how
    // many): each is answered within five seconds, and the program goes on.
    void randomCallsAreAllAnswered()
    {
        bool given = false;
        const auto seed = qEnvironmentVariable("KROMALO_SEED").toULongLong(&given);
        std::mt19937_64 random(given ? seed : 20261213);
        const int calls = qEnvironmentVariableIsSet("KROMALO_FUZZ_CALLS")
            ? qEnvironmentVariableIntValue("KROMALO_FUZZ_CALLS")
            : 3000;
        const auto pick = [&](const auto& list) {
            return list.at(std::uniform_int_distribution<qsizetype>(0, list.size() - 1)(random));
        };
        const auto chance = [&](int percent) { return std::uniform_int_distribution(0, 99)(random) < percent; };
        // Values of each D-Bus type, the edges of their ranges and the edges of the texts.
        const QMap<QChar, QVariantList> typed{
            {u'i', {0, -1, 1, 7, 8, 9, INT_MIN, INT_MIN + 1, INT_MAX, 100000000}},
            {u'u', {0u, 1u, 2u, 3u, 6u, 7u, 100u, UINT_MAX}},
            {u'd', {0.0, -1.0, 128.0, 1e17, 1e300, -1e300, qQNaN(), qInf()}},
            {u's', {QString(), QStringLiteral("Name"), QStringLiteral("CurrentValue"), QString(100000, u'x')}},
            {u'b', {true, false}},
            {u'v',
             {QVariant::fromValue(QDBusVariant(200.0)), QVariant::fromValue(QDBusVariant(QString())),
              QVariant::fromValue(QDBusVariant(5))}},
        };
        QVariantList any;
        for (const QVariantList& values : typed)
            any += values;
        any << QVariantMap() << QVariant::fromValue(QStringList{QStringLiteral("x")});

        // All but the quit commands, which end the program (quitPressedByAScreenReader).
        const auto withoutQuit = [this](QList<Reference> objects) {
            objects.removeIf([this](const Reference& object) {
                return Property(object, kAccessible, QStringLiteral("Name")).toString() == u"Avsluta";
            });
            return objects;
        };
        auto kromalo = x_.Start(kProgram);
        QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
        QList<Reference> objects = withoutQuit(Objects());
        QMap<QString, QMap<QString, Declared>> described;
        QMap<QString, Declared> everyInterface;  // what any object declares
        for (const Reference& object : objects) {
            described[object.path.path()] = Describe(object);
            for (const auto& [interface, declared] : described[object.path.path()].asKeyValueRange()) {
                everyInterface[interface].methods.insert(declared.methods);
                everyInterface[interface].properties.insert(declared.properties);
            }
        }
        everyInterface[kProperties].methods = {{QStringLiteral("Get"), QStringLiteral("ss")},
                                               {QStringLiteral("Set"), QStringLiteral("ssv")},
                                               {QStringLiteral("GetAll"), QStringLiteral("s")}};
        int restarts = 0;
        for (int call = 0; call < calls; ++call) {
            // Now and then the code field holds a text that starts with no word.
            if (chance(3))
                if (const auto code = Named(QStringLiteral("Hexadecimal kod")))
                    Call(*code, QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("SetTextContents"),
                         {pick(kTextsWithNoWordFirst)});
            const Reference object = pick(objects);
            const auto own = described[object.path.path()];
            // Mostly an interface and a member that the object has; else any that some object has.
            const QString interface = chance(70) && !own.isEmpty() ? pick(own.keys()) : pick(everyInterface.keys());
            const Declared& declared = everyInterface[interface];
            QStringList members = declared.methods.keys() + declared.properties.keys();
            members << QStringLiteral("SetCurrentValue") << QStringLiteral("SetId") << QStringLiteral("GetInterfaces");
            const QString member = pick(members);
            // Half the calls carry the declared types, with values at the edges; the rest any
            // count of any type.
            QVariantList arguments;
            const QString signature = declared.methods.value(member);
            if (chance(50)) {
                for (const QChar type : signature)
                    arguments << pick(typed.value(type, any));
                if (interface == kProperties && !arguments.isEmpty()) {
                    const QString target = pick(everyInterface.keys());
                    arguments[0] = target;
                    if (arguments.size() > 1 && !everyInterface[target].properties.isEmpty())
                        arguments[1] = pick(everyInterface[target].properties.keys());
                }
            } else {
                for (int i = std::uniform_int_distribution(0, 4)(random); i > 0; --i)
                    arguments << pick(any);
            }
            QStringList shown;
            for (const QVariant& argument : std::as_const(arguments))
                shown << (argument.canConvert<QDBusVariant>()
                              ? QStringLiteral("<%1>").arg(argument.value<QDBusVariant>().variant().toString())
                              : argument.toString().left(20));
            const QString what = QStringLiteral("call %1: %2.%3(%5) on %4")
                                     .arg(call)
                                     .arg(interface, member, object.path.path(), shown.join(QStringLiteral(", ")));
            QVERIFY2(Answered(object, interface, member, arguments),
                     qPrintable(what + QStringLiteral(" unanswered: ") + lastError_ + u' '
                                + QString::fromLocal8Bit(kromalo->readAllStandardError())));
            if (kromalo->waitForFinished(0) || kromalo->state() != QProcess::Running) {
                // A command that closes the windows, such as the about window's Esc with the
                // main window closed: the program must have ended well.
                QVERIFY2(kromalo->exitStatus() == QProcess::NormalExit && kromalo->exitCode() == 0,
                         qPrintable(what + QStringLiteral(" ended it: ")
                                    + QString::fromLocal8Bit(kromalo->readAllStandardError())));
                ++restarts;
                kromalo = x_.Start(kProgram);
                QTRY_COMPARE_WITH_TIMEOUT(Bars().size(), 3, 10000);
                objects = withoutQuit(Objects());
            }
        }
        qInfo("%d calls, %d restarts after the program ended well", calls, restarts);
        QVERIFY(StillAnswers(objects.first()));
        QVERIFY2(ClosesWithSuccess(*kromalo), kromalo->readAllStandardError().constData());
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
