/*
 * Puts account::allowedOn in front of single actions and whole pages, with Home::notacces as the
 * refusal; a refused page is removed later, from the event loop.
 */
#include "ui/settings/pageaccess.h"

#include "data/sqldb.h"
#include "ui/shell/home.h"
#include "ui/shell/navigator.h"

#include <QDialog>
#include <QTimer>
#include <QWidget>

namespace pageaccess {

bool permittedNow(QWidget* context, const bool* flag, account::Guard guard)
{
    if (account::allowedOn(pos::sqldb(), flag, guard))
        return true;
    Home::notacces(context);
    return false;
}

bool admitOrLeave(QWidget* page, const bool* flag, account::Guard guard)
{
    if (account::allowedOn(pos::sqldb(), flag, guard))
        return true;
    // The page is not on a navigator yet while it is being made.
    QTimer::singleShot(0, page, [page] {
        // With `page` as context, neither callback runs once the page is gone.
        QDialog* denial = Home::notacces(page);
        QObject::connect(denial, &QDialog::finished, page, [page] {
            Navigator* nav = Navigator::of(page);
            // Pops only while this page is on top, so another page is not removed instead.
            if (nav && nav->top() == page)
                nav->pop();
        });
    });
    return false;
}

} // namespace pageaccess
