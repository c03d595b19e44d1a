// SPDX-License-Identifier: MIT
#include "accessibility_guard.h"

#include "text_items.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace desktop {

namespace {

using namespace Qt::StringLiterals;

// Where Qt's bridge serves every accessible object, on the connection it names "a11y".
const QString kConnection = QStringLiteral("a11y");
const QString kObjects = QStringLiteral("/org/a11y/atspi/accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kApplication = QStringLiteral("org.a11y.atspi.Application");
const QString kText = QStringLiteral("org.a11y.atspi.Text");
const QString kEditableText = QStringLiteral("org.a11y.atspi.EditableText");

// A field's capacity, set once before the first guard is made.
int mostCharacters = 0;

// What an object's description declares of one of its interfaces.
struct Declared
{
    QHash<QString, QString> methods;  // a method's name: the signature of what it takes
    QHash<QString, QString> properties;  // a property's name: its type
    QSet<QString> writable;
};

// An object's interfaces by name, as the adaptor describes them.
using Description = QHash<QString, Declared>;

Description Parse(const QString& xml)
{
    Description description;
    QXmlStreamReader reader(QStringLiteral("<node>%1</node>").arg(xml));
    Declared* interface = nullptr;
    QString* method = nullptr;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value("name"_L1).toString();
        if (reader.name() == u"interface") {
            interface = &description[name];
            method = nullptr;
        } else if (interface && reader.name() == u"method") {
            method = &interface->methods[name];
        } else if (interface && reader.name() == u"property") {
            method = nullptr;
            interface->properties.insert(name, attributes.value("type"_L1).toString());
            if (attributes.value("access"_L1) == "readwrite"_L1)
                interface->writable.insert(name);
        } else if (method && reader.name() == u"arg" && attributes.value("direction"_L1) != "out"_L1) {
            method->append(attributes.value("type"_L1));
        }
    }
    return description;
}

// The D-Bus type of a property's value as a Set carries it.
QString SignatureOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>())
        return value.value<QDBusArgument>().currentSignature();
    return QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
}

// The text of the object at that path, as the adaptor finds the object.
QAccessibleTextInterface* TextOf(const QString& path)
{
    const QAccessible::Id id = path.section(u'/', -1).toUInt();
    QAccessibleInterface* object = path == kRoot ? nullptr : QAccessible::accessibleInterface(id);
    return object && object->isValid() ? object->textInterface() : nullptr;
}

// A word, sentence or line at, before or after an offset, found by the guard itself: Qt's
// own search never ends where a text starts with no word ("#f80", " f80").
std::optional<QVariantList> TextItemReply(QAccessibleTextInterface* text, const QString& member, int offset,
                                          uint boundary)
{
    if (boundary == static_cast<uint>(TextBoundary::Character))
        return std::nullopt;
    const auto find = member == u"GetTextBeforeOffset" ? ItemBefore
        : member == u"GetTextAtOffset"                 ? ItemAt
                                                       : ItemAfter;
    const TextItem item = find(text->text(0, text->characterCount()), static_cast<TextBoundary>(boundary), offset);
    return QVariantList{item.text, item.start, item.end};
}

// Which arguments of a text method are offsets into the text: the rest go as they are.
struct Offsets
{
    QStringView member;
    std::initializer_list<int> offsets;
    bool range = false;  // the two offsets are a start and an end, -1 for the end of the text
};

// clang-format off
constexpr Offsets kTextOffsets[] = {
    {u"GetText", {0, 1}, true},        {u"GetRangeExtents", {0, 1}, true},
    {u"GetTextBeforeOffset", {0}},     {u"GetTextAtOffset", {0}},       {u"GetTextAfterOffset", {0}},
    {u"GetCharacterAtOffset", {0}},    {u"GetCharacterExtents", {0}},   {u"GetAttributeRun", {0}},
    {u"GetAttributeValue", {0}},       {u"GetAttributes", {0}},         {u"SetCaretOffset", {0}},
    {u"AddSelection", {0, 1}, true},   {u"SetSelection", {1, 2}, true},
    {u"InsertText", {0}},              {u"PasteText", {0}},
    {u"CopyText", {0, 1}, true},       {u"CutText", {0, 1}, true},      {u"DeleteText", {0, 1}, true},
};
// clang-format on

// The characters whose extents are asked for at once, at most.
constexpr int kLongestRange = 1024;

// AT-SPI's text boundaries, character to line end.
constexpr uint kLastBoundary = 6;

// What becomes of a call.
struct Verdict
{
    enum { Refuse, Forward, Answer, ForwardAndAnswer } what = Refuse;
    QDBusMessage call;  // what goes to the adaptor
    QVariantList reply;  // what the guard answers
};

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
        // The bus library answers Peer itself; the description is QtDBus's to give.
        if (message.type() != QDBusMessage::MethodCallMessage
            || (message.interface() == u"org.freedesktop.DBus.Introspectable" && message.member() == u"Introspect"
                && message.signature().isEmpty()))
            return adaptor_->handleMessage(message, connection);
        const Verdict verdict = Judge(message);
        switch (verdict.what) {
        case Verdict::Refuse:
            connection.send(
                message.createErrorReply(QDBusError::InvalidArgs,
                                         QStringLiteral("%1.%2(%3) is not served here")
                                             .arg(message.interface(), message.member(), message.signature())));
            return true;
        case Verdict::Forward:
            return adaptor_->handleMessage(verdict.call, connection);
        case Verdict::Answer:
            connection.send(message.createReply(verdict.reply));
            return true;
        case Verdict::ForwardAndAnswer:
            adaptor_->handleMessage(verdict.call, connection);
            connection.send(message.createReply(verdict.reply));
            return true;
        }
        return false;
    }

private:
    const Description& DescriptionOf(const QString& path)
    {
        const QString xml = adaptor_->introspect(path);
        auto found = parsed_.constFind(xml);
        if (found == parsed_.cend())
            found = parsed_.insert(xml, Parse(xml));
        return *found;
    }

    Verdict Judge(const QDBusMessage& message)
    {
        const Description& description = DescriptionOf(message.path());
        if (message.interface() == kProperties)
            return JudgeProperty(message, description);
        const auto interface = description.constFind(message.interface());
        if (interface == description.cend())
            return {};
        const QString& member = message.member();
        // The adaptor takes a call named after a property's setter for the property's Set,
        // and reads its value where Set has it.
        if (member.startsWith(u"Set") && interface->writable.contains(member.mid(3)))
            return {};
        const auto declared = interface->methods.constFind(member);
        const bool served = declared != interface->methods.cend()
            ? *declared == message.signature()
            : message.interface() == kAccessible && member == u"GetInterfaces" && message.signature().isEmpty();
        if (!served)
            return {};
        if (message.interface() == kText || message.interface() == kEditableText)
            return JudgeText(message);
        return {Verdict::Forward, message, {}};
    }

    static Verdict JudgeProperty(const QDBusMessage& message, const Description& description)
    {
        const QVariantList arguments = message.arguments();
        const bool get = message.member() == u"Get" && message.signature() == u"ss";
        const bool set = message.member() == u"Set" && message.signature() == u"ssv";
        if (!get && !set)
            return {};
        const auto interface = description.constFind(arguments.at(0).toString());
        const QString property = arguments.at(1).toString();
        if (interface == description.cend() || !interface->properties.contains(property))
            return {};
        if (get)
            return {Verdict::Forward, message, {}};
        const QVariant value = arguments.at(2).value<QDBusVariant>().variant();
        if (!interface->writable.contains(property) || SignatureOf(value) != interface->properties.value(property))
            return {};
        if (value.metaType().id() == QMetaType::Double && !std::isfinite(value.toDouble()))
            return {};
        // The adaptor takes the application's id without answering.
        if (interface.key() == kApplication)
            return {Verdict::ForwardAndAnswer, message, {}};
        return {Verdict::Forward, message, {}};
    }

    // Offsets held to the text, so that no loop of Qt's runs past its end; the text to
    // insert held to what a field takes.
    static Verdict JudgeText(const QDBusMessage& message)
    {
        const QString& member = message.member();
        if (member == u"GetBoundedRanges")
            return {};  // which the adaptor leaves unanswered
        QAccessibleTextInterface* text = TextOf(message.path());
        if (!text)
            return {};
        const int end = text->characterCount();
        QVariantList arguments = message.arguments();
        const auto rule = std::ranges::find(kTextOffsets, QStringView(member), &Offsets::member);
        if (rule != std::end(kTextOffsets)) {
            for (const int i : rule->offsets) {
                const int offset = arguments.at(i).toInt();
                arguments[i] = rule->range && i == *std::next(rule->offsets.begin()) && offset == -1
                    ? end
                    : std::clamp(offset, 0, end);
            }
            if (rule->range) {
                const int first = *rule->offsets.begin();
                const int second = *std::next(rule->offsets.begin());
                arguments[second] = std::max(arguments.at(first).toInt(), arguments.at(second).toInt());
            }
        }
        if (member == u"GetRangeExtents") {
            // Qt unites the rectangle of every character, each found anew along the text: a
            // range is held to a screenful of characters, beyond which no field shows any.
            const int start = arguments.at(0).toInt();
            arguments[1] = std::min(arguments.at(1).toInt(), start + kLongestRange);
        }
        if (member.startsWith(u"GetText") && member.endsWith(u"Offset")) {
            const uint boundary = arguments.at(1).toUInt();
            if (boundary > kLastBoundary)
                return {};
            if (const auto reply = TextItemReply(text, member, arguments.at(0).toInt(), boundary))
                return {Verdict::Answer, {}, *reply};
        }
        if (member == u"InsertText") {
            const QString inserted = arguments.at(1).toString().left(mostCharacters - end);
            arguments[1] = inserted;
            arguments[2] = std::clamp(arguments.at(2).toInt(), 0, static_cast<int>(inserted.size()));
        }
        QDBusMessage call = message;
        call.setArguments(arguments);
        return {Verdict::Forward, call, {}};
    }

    QDBusVirtualObject* adaptor_;
    QHash<QString, Description> parsed_;  // by the description's text: a few kinds of object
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

void GuardAccessibilityBus(int mostCharactersOfAField)
{
    mostCharacters = mostCharactersOfAField;
    static Activation activation;
    QAccessible::installActivationObserver(&activation);
    if (QAccessible::isActive())
        QTimer::singleShot(0, Wrap);
}

}  // namespace desktop
