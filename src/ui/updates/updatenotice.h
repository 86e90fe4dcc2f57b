#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace pos {
// Set once either button of the update notice was pressed: no notice opens
// again in this run.
inline bool updateanswered = false;
} // namespace pos

// The update check of each new home screen and its notice.
namespace updatenotice {

// Reads the published version; when it is newer and the notice was not
// answered in this run: marks the home screen (`markNewer`, while the
// screen lives), plays the alert sound and opens the notice over it.
void getcheck(QWidget& home, std::function<void()> markNewer);

// The notice offering the update of `version`; its green button opens the
// download screen over the screen of `parent`.
QDialog* showUpdateDialog(QWidget* parent, const QString& version);

// The system's alert sound.
void alertsoun();
// How many times it sounded in this run (the tests read it).
int alertsPlayed();

} // namespace updatenotice
