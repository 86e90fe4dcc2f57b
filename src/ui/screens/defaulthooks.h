#pragma once

// Gives the home screen its start-time work: the alerts, the update check
// and the drawer's update entry.
namespace homehooks {

void installDefaults();

} // namespace homehooks
