#pragma once

#include "domain/account/access.h"

class QDialog;
class QWidget;

// The permission guard as screens use it.
namespace Home {

// The permission-denied dialog over `context`: modal, closed only by its
// one red button. Opens and returns at once; nobody needs to wait for it.
// When the test has just found the logged-in user deleted (and logged it
// out), it says so instead.
QDialog* notacces(QWidget* context);

// Runs the permission test with `flag` (the process-wide flag itself,
// pos::salison..., see account::allowed); when it refuses, shows notacces
// over `context`. Gives whether the guarded action may go on.
bool permitted(QWidget* context, const bool& flag, account::Guard guard = account::Guard::Standard);
bool permitted(QWidget*, bool&&, account::Guard = account::Guard::Standard) = delete;
// The same for an action reserved to administrators.
bool permittedForAdmin(QWidget* context);

} // namespace Home
