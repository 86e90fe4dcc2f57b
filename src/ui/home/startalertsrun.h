#pragma once

class ModernHomeScreen;

namespace pos {
// Set once the start-time alerts have run: later home screens of the run
// raise none.
inline int notifdone = 0;
} // namespace pos

namespace startalerts {

// Once a run: the enabled checks in order (low stock, expired products,
// late clients); each kind that finds something gives one desktop
// notification, naming how many it found and the first few, and puts its
// title in the home screen's alert list.
void runnotif(ModernHomeScreen& home);

} // namespace startalerts
