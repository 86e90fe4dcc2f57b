/*
 * Sends notices to the desktop's notification service over the session bus and logs those that
 * fail, without making the caller wait for the reply. notifier() makes the default at first use,
 * and setNotifier() replaces it in the same static holder.
 */
#include "platform/notify/desktopnotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace notify {
namespace {

class FreedesktopNotifier : public DesktopNotifier {
public:
    void show(const Notice& notice) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            qInfo().noquote() << "notification (no session bus):" << notice.title;
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        QVariantMap hints;
        if (!notice.imagePath.isEmpty())
            hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(notice.imagePath).toString());
        hints.insert(QStringLiteral("category"), QStringLiteral("x-belvoqpos.") + notice.tag);
        // The order and types follow the service's Notify call: program, id to replace (0 for a
        // new notice), icon, title, body, actions, hints, and a timeout of -1 that leaves the time
        // to the service.
        call << QCoreApplication::applicationName() << uint(0) << QString() << notice.title << notice.body
             << QStringList() << hints << int(-1);
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        // The reply comes later through the event loop, when `notice` may be gone, so the title is
        // copied. The watcher has no parent and deletes itself here.
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [title = notice.title](auto* w) {
            QDBusPendingReply<uint> reply = *w;
            if (reply.isError())
                qInfo().noquote() << "notification not shown:" << title << reply.error().message();
            w->deleteLater();
        });
    }
};

std::unique_ptr<DesktopNotifier>& current()
{
    static std::unique_ptr<DesktopNotifier> n;
    return n;
}

} // namespace

std::unique_ptr<DesktopNotifier> makeFreedesktopNotifier()
{
    return std::make_unique<FreedesktopNotifier>();
}

DesktopNotifier& notifier()
{
    if (!current())
        current() = makeFreedesktopNotifier();
    return *current();
}

void setNotifier(std::unique_ptr<DesktopNotifier> n)
{
    // This destroys the earlier notifier, so a reference kept from notifier() dangles afterwards.
    // Setting null makes the next notifier() call build the default again.
    current() = std::move(n);
}

} // namespace notify
