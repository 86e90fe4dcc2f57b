#pragma once

#include "domain/account/access.h"

class QWidget;

// The permission test of the users and settings pages, run with the lock as
// this workstation stores it now (account::allowedNow).
namespace pageaccess {

// Shows the permission-denied dialog over `context` when the test refuses;
// gives whether the action may go on.
bool permittedNow(QWidget* context, bool flag, account::Guard guard);

// The test at a page's opening: when it refuses, the denial shows over the
// page, which leaves once the denial is closed. Gives whether the page may
// show what it holds.
bool admitOrLeave(QWidget* page, bool flag, account::Guard guard);

} // namespace pageaccess
