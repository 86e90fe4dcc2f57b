#pragma once

class ModernHomeScreen;

namespace pos {
// Set once the start-time alerts have run: later home screens of the run
// raise none.
inline int notifdone = 0;
} // namespace pos

namespace startalerts {

// Once a run: the enabled checks in order (low stock, expired products,
// late clients); each finding is a desktop notification, and each kind that
// finds something puts its title in the home screen's alert list once.
void runnotif(ModernHomeScreen& home);

} // namespace startalerts
