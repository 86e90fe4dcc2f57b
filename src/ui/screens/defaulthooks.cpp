/*
 * Fills the hooks of the shared HomeHooks object with the real alerts, update and document
 * functions, so the home screen can start them without depending on them. A later call just
 * assigns the same hooks again.
 */
#include "ui/screens/defaulthooks.h"

#include "platform/getversion.h"
#include "platform/hosted/hostedclient.h"
#include "ui/home/belldocuments.h"
#include "ui/home/homehooks.h"
#include "ui/home/modernhomescreen.h"
#include "ui/home/startalertsrun.h"
#include "ui/updates/updatenotice.h"

namespace homehooks {

void installDefaults()
{
    HomeHooks& hooks = HomeHooks::instance();
    hooks.startAlerts = [](ModernHomeScreen& home) { startalerts::runnotif(home); };
    hooks.startUpdateCheck = [](ModernHomeScreen& home) {
        // Holds the home screen by plain pointer, so the callback must not run once that screen is
        // gone.
        updatenotice::getcheck(home, [screen = &home] { screen->setUpdateState(-1); });
    };
    hooks.checkUpdates = [](std::function<void(int)> done) {
        getversion::checkUpdates(hosted::supabase().network(), std::move(done));
    };
    hooks.bellDocument = [](ModernHomeScreen& home, const QString& alert) { belldocuments::open(home, alert); };
}

} // namespace homehooks
