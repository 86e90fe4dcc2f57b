/*
 * Swaps a dialog for a pushed screen and restores it through a one-shot connection to the
 * navigator's changed signal.
 */
#include "ui/reports/pushoverdialog.h"

#include "ui/shell/navigator.h"

#include <QDialog>
#include <QPointer>

#include <memory>

bool pushOverDialog(QDialog* dialog, QWidget* screen, ScreenId id, const ScreenArgs& args)
{
    dialog->hide();
    if (!screens::push(screen, id, args)) {
        dialog->show();
        return false;
    }
    Navigator* nav = Navigator::of(screen);
    if (!nav)
        return true;
    // The slot ends its own connection, but the handle exists only once connect returns; the
    // shared holder lets the slot reach it.
    auto watch = std::make_shared<QMetaObject::Connection>();
    QPointer<QDialog> guard(dialog);
    *watch = QObject::connect(nav, &Navigator::changed, dialog, [guard, screen, nav, watch] {
        // Changes that leave another page on top keep the connection waiting.
        if (!guard || nav->top() != nav->pageOf(screen))
            return;
        QObject::disconnect(*watch);
        guard->show();
        guard->raise();
        guard->activateWindow();
    });
    return true;
}
