#include "ui/home/startalertsrun.h"

#include "base/assets.h"
#include "domain/alerts/startalerts.h"
#include "platform/notify/desktopnotifier.h"
#include "ui/home/modernhomescreen.h"

#include <QDate>
#include <QDebug>

namespace startalerts {
namespace {

void raise(ModernHomeScreen& home, const Result<QList<alerts::Alert>>& found)
{
    if (!found) {
        qWarning().noquote() << "start alerts:" << found.failure().detail;
        return;
    }
    const QString image = assets::path(QStringLiteral("assets/Un.png"));
    for (const alerts::Alert& a : found.value()) {
        home.addAlert(a.title);
        notify::notifier().show({a.title, a.title, a.body, image});
    }
}

} // namespace

void runnotif(ModernHomeScreen& home)
{
    if (pos::notifdone != 0)
        return;
    SqlDb& db = home.db();
    auto switches = alerts::readSwitches(db);
    if (switches) {
        const QDate today = QDate::currentDate();
        if (switches.value().lowStock)
            raise(home, alerts::lowStock(db));
        if (switches.value().expired)
            raise(home, alerts::expired(db, today));
        if (switches.value().lateClients)
            raise(home, alerts::lateClients(db, today));
    } else {
        qWarning().noquote() << "start alerts:" << switches.failure().detail;
    }
    pos::notifdone = 1;
}

} // namespace startalerts
