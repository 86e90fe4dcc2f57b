#pragma once

// The system's alert sound: the program's word that something did not go
// (a newer version waiting, a code that no product carries). Nothing waits
// for it.
namespace alertsound {

void play();
// How many times it sounded in this run (the tests read it).
int played();

} // namespace alertsound
