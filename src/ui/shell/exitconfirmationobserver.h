#pragma once

#include <optional>

class Navigator;
class QWidget;

// Watches the pops of the navigator: the last page goes only after the user
// confirms that the program should end.
class ExitConfirmationObserver {
public:
    // Installs the confirmation as the navigator's last-page guard.
    static void attach(Navigator& navigator);

    // Called for a pop of `page` with nothing below it: true when the user
    // chose to exit.
    static bool didPop(QWidget* page);

    // The dialog: true for "Exit", false for "Cancel", none when dismissed.
    static std::optional<bool> showExitConfirmationDialog(QWidget* context);
};
