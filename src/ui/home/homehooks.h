#pragma once

#include <QString>

#include <functional>

class ModernHomeScreen;

// Work of the home screen that other parts of the program provide: they set
// these once at start. An unset hook does nothing.
struct HomeHooks {
    // Runs at each new home screen, after the login flow has started: the
    // start-time alerts (once per run) add their titles with
    // ModernHomeScreen::addAlert.
    std::function<void(ModernHomeScreen&)> startAlerts;
    // Runs at each new home screen: the update check and its notice; a newer
    // version is reported with ModernHomeScreen::setUpdateState(-1).
    std::function<void(ModernHomeScreen&)> startUpdateCheck;
    // The update entry of the drawer: answers -1 when a newer version is
    // published.
    std::function<void(std::function<void(int)>)> checkUpdates;
    // A chosen entry of the alert bell: builds and opens its document.
    std::function<void(ModernHomeScreen&, const QString& alert)> bellDocument;

    static HomeHooks& instance();
};
