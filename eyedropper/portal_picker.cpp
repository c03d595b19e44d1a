// SPDX-License-Identifier: MIT
#include "portal_picker.h"

#include "portal_request.h"

#include "colour/colour_forms.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace eyedropper {

namespace {

// PickColor is offered only from version 2 of the portal's Screenshot interface, which AskPortal
// compares against.
constexpr uint kPickColorSince = 2;
// Ten seconds for the portal's reply to the version query, after which the call fails and counts
// as no portal.
constexpr int kAskMs = 10'000;

const QString kFailed = QStringLiteral("Skrivbordet kunde inte hämta färgen.");
const QString kVanished = QStringLiteral("Skrivbordets portal avslutades innan färgen hämtades.");
const QString kNoAnswer = QStringLiteral("Skrivbordets portal svarade inte, så färgen hämtades inte.");

// The colour of a reply's results: three doubles from 0 to 1 under "color".
std::optional<colour::ColourValue> ColourOf(const QVariantMap& results)
{
    const QVariant colour = results.value(QStringLiteral("color"));
    // A D-Bus structure arrives as a QDBusArgument still to be read; any other form is not a
    // colour.
    if (!colour.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto argument = colour.value<QDBusArgument>();
    // The signature is checked first, so nothing is read from a value that is not three doubles.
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

// The colour the portal's picker took, through the callbacks; any answer but a colour or a
// cancel is a failure.
class PortalPick final : public Pick
{
public:
    explicit PortalPick(Callbacks callbacks)
        : callbacks_(std::move(callbacks))
        , request_(QStringLiteral("PickColor"), {},
                   {[this](uint code, const QVariantMap& results) { Responded(code, results); },
                    [this](PortalRequest::Failure failure) { Report(callbacks_.failed, NoteOn(failure)); }})
    {
    }

    bool RunByDesktop() const override { return true; }

private:
    void Responded(uint code, const QVariantMap& results)
    {
        // Response 1 means the user cancelled; 0 means success; any other code is a failure.
        if (code == 1) {
            Report(callbacks_.cancelled);
        } else if (const auto colour = code == 0 ? ColourOf(results) : std::nullopt) {
            Report(callbacks_.taken, *colour);
        } else {
            Report(callbacks_.failed, kFailed);
        }
    }

    Callbacks callbacks_;
    PortalRequest request_;
};

}  // namespace

QString NoteOn(PortalRequest::Failure failure)
{
    switch (failure) {
    case PortalRequest::Failure::Ended:
        return kVanished;
    case PortalRequest::Failure::Silent:
        return kNoAnswer;
    case PortalRequest::Failure::Refused:
        // Refused shares the general failure note.
        break;
    }
    return kFailed;
}

void AskPortal(QObject* context, std::function<void(const Availability&)> answered)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const Availability none{false, QStringLiteral("Skrivbordet har ingen portal som kan hämta en färg från skärmen.")};
    // Without a session bus there is nothing to ask, and the answer comes at once rather than
    // through the event loop.
    if (!bus.isConnected()) {
        answered(none);
        return;
    }
    // Reads the Screenshot interface's "version" property from the portal object through the
    // standard Properties interface.
    auto ask = QDBusMessage::createMethodCall(kPortalDesktop, kPortalPath,
                                              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    ask.setArguments({kPortalScreenshot, QStringLiteral("version")});
    // Parented to the context, so the watcher goes with it; connecting with the context as
    // receiver drops the answer once the context is gone.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(ask, kAskMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, none, answered] {
        // Deleted later, because the watcher is still emitting the signal this handler is running
        // for.
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (reply.type() != QDBusMessage::ReplyMessage) {
            answered(none);
            return;
        }
        // The property comes wrapped in a QDBusVariant; a reply with no argument unwraps to an
        // invalid variant.
        const QVariant version = reply.arguments().value(0).value<QDBusVariant>().variant();
        // Example: version 1, or an invalid or non-uint value, gets the note that the portal is
        // too old.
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
