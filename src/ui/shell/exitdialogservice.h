#pragma once

#include "base/result.h"

#include <functional>

class QWidget;

// The leave-screen confirmation of the sales and purchase screens. Leaving
// runs the screen's clean-up and returns to a fresh home screen as the only
// page; a screen is never left by popping it.
class ExitDialogService {
public:
    // The screen's clean-up; a failure keeps the dialog open.
    using LeaveAction = std::function<Status()>;

    // The pop handler of such a screen: always refuses the pop (false).
    static bool onWillPop(QWidget* context, const LeaveAction& onLeave);
    // The dialog: false for "البقاء", and false too after leaving.
    static bool showScreenExitDialog(QWidget* context, const LeaveAction& onLeave);
};
