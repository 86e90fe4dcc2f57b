#include "ui/home/startalertsrun.h"

#include "base/assets.h"
#include "domain/alerts/startalerts.h"
#include "platform/notify/desktopnotifier.h"
#include "ui/home/modernhomescreen.h"

#include <QDate>
#include <QDebug>

namespace startalerts {
namespace {

// One notification for the kind, however many it found.
void raise(ModernHomeScreen& home, const Result<alerts::Found>& found)
{
    if (!found) {
        qWarning().noquote() << "start alerts:" << found.failure().detail;
        return;
    }
    if (found.value().count == 0)
        return;
    const alerts::Alert a = alerts::notice(found.value());
    home.addAlert(a.title);
    notify::notifier().show({a.title, a.title, a.body, assets::path(QStringLiteral("assets/Un.png"))});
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
