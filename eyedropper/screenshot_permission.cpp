// SPDX-License-Identifier: MIT
#include "screenshot_permission.h"

#include "current_desktop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QMap>
#include <QStringList>

namespace eyedropper {

namespace {

const QString kStore = QStringLiteral("org.freedesktop.impl.portal.PermissionStore");
const QString kStorePath = QStringLiteral("/org/freedesktop/impl/portal/PermissionStore");
// The table and entry where the portal keeps the answer, and the id of programs that are
// not in a sandbox.
const QString kTable = QStringLiteral("screenshot");
const QString kEntry = QStringLiteral("screenshot");
const QString kUnsandboxed;

// A reply is read only with the signature the store gives its answer.
bool SaysYes(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"a{sas}v")
        return false;
    QMap<QString, QStringList> permissions;
    reply.arguments().constFirst().value<QDBusArgument>() >> permissions;
    return permissions.value(kUnsandboxed) == QStringList{QStringLiteral("yes")};
}

}  // namespace

bool DesktopAsksBeforePictures()
{
    return CurrentDesktopIs("gnome");
}

void AskWhetherPicturesAllowed(QObject* context, std::function<void(bool allowed)> answered)
{
    QDBusMessage lookup = QDBusMessage::createMethodCall(kStore, kStorePath, kStore, QStringLiteral("Lookup"));
    lookup << kTable << kEntry;
    auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(lookup), context);
    QObject::connect(call, &QDBusPendingCallWatcher::finished, context,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         answered(SaysYes(finished->reply()));
                     });
}

QString BeforeTheQuestionText()
{
    return QStringLiteral("Skrivbordet frågar nu om program får ta skärmbilder: Tillåt ger exakta färger med "
                          "förstoring.");
}

}  // namespace eyedropper
