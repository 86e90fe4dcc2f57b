#pragma once

#include "domain/account/access.h"

class QWidget;

// The permission test of the users and settings pages. `flag` is the
// process-wide flag itself (pos::salison...), or nullptr for an action
// reserved to administrators.
namespace pageaccess {

// Shows the permission-denied dialog over `context` when the test refuses;
// gives whether the action may go on.
bool permittedNow(QWidget* context, const bool* flag, account::Guard guard);

// The test at a page's opening: when it refuses, the denial shows over the
// page, which leaves once the denial is closed. Gives whether the page may
// show what it holds.
bool admitOrLeave(QWidget* page, const bool* flag, account::Guard guard);

} // namespace pageaccess
