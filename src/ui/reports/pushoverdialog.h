#pragma once

#include "ui/shell/screens.h"

class QDialog;
class QWidget;

// A report dialog that opens a screen of its own: the dialog waits hidden
// while the screen is up and comes back when `screen` (the report centre)
// is on top again. False, with the dialog shown as before, when the screen
// cannot be pushed.
bool pushOverDialog(QDialog* dialog, QWidget* screen, ScreenId id, const ScreenArgs& args);
