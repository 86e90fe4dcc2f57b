#pragma once

#include "domain/account/access.h"

class QDialog;
class QWidget;

// The permission guard as screens use it.
namespace Home {

// The permission-denied dialog over `context`: modal, closed only by its
// one red button. Opens and returns at once; nobody needs to wait for it.
QDialog* notacces(QWidget* context);

// Runs the permission test with `flag`; when it refuses, shows notacces over
// `context`. Gives whether the guarded action may go on.
bool permitted(QWidget* context, bool flag, account::Guard guard = account::Guard::Standard);

} // namespace Home
