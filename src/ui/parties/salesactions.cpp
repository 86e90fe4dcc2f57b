/*
 * Carries out the item picked in a sales invoice's menu. run takes the invoice id from the menu
 * and the screen's wishes from Setup, then a switch sends it to the viewer, the printer, the
 * counter or the return and cancel dialogs. The branches differ in when they close the menu: those
 * that can refuse do their test or work first. Return and cancel also carry a refresh callback for
 * the moment something is posted.
 */
#include "ui/parties/salesactions.h"

#include "base/pos.h"
#include "base/texts/s.h"
#include "data/sqldb.h"
#include "documents/sales/storedinvoiceprint.h"
#include "platform/printing/printerapp.h"
#include "ui/returns/cancelinvoicedialog.h"
#include "ui/returns/returnentry.h"
#include "ui/shell/home.h"
#include "ui/shell/screens.h"
#include "ui/shell/switchprovider.h"
#include "ui/widgets/openwritten.h"
#include "ui/widgets/printfailure.h"
#include "ui/widgets/snackbar.h"

#include <QPointer>

namespace salesactions {

QString typeCaption(int factType)
{
    switch (factType) {
    case 2:
        return S::Cheque();
    case 3:
        return S::Card();
    case 4:
        return S::cdidi();
    case 5:
        return S::Cash();
    default:
        // A fixed literal, not one of the S texts, so it reads the same in every language. A
        // stored type of 1, for example, ends here.
        return QStringLiteral("نقدا");
    }
}

void run(SettleInvoiceMenu& menu, SettleInvoiceMenu::Item item, int factType, const Setup& setup)
{
    QWidget* screen = setup.screen;
    // The id and the caption are taken before a branch closes the menu, so nothing after accept()
    // has to touch the menu again.
    const qint64 factId = menu.factId();
    const QString typeName = setup.typeName.value_or(typeCaption(factType));
    // The operations may outlive the screen's dialogs: the refresh goes to
    // a screen that is still there.
    QPointer<QWidget> alive(screen);
    // The lambda owns a copy of the callback, since the setup reference may be gone when a dialog
    // finally posts.
    const auto refresh = [alive, done = setup.refresh] {
        if (alive && done)
            done();
    };
    switch (item) {
    case SettleInvoiceMenu::View:
        if (!setup.viewKeepsMenu)
            menu.accept();
        openwritten::open(screen, storedinvoices::factshow(pos::sqldb(), factId, typeName),
                          QStringLiteral("sales invoice %1").arg(factId));
        return;
    case SettleInvoiceMenu::Print: {
        // Printing runs before accept(), so a failed print can be tried again from the same open
        // menu.
        const Status printed = storedinvoices::printForPaper(pos::sqldb(), factId, typeName, setup.paperType,
                                                             printerapp::invoicePrinter, setup.sender);
        if (!printed) {
            snackbar::showError(screen, printfailure::text(printed.failure()));
            return;
        }
        menu.accept();
        return;
    }
    case SettleInvoiceMenu::Edit:
        if (!Home::permitted(&menu, pos::salison2))
            return;
        menu.accept();
        if (setup.editReplaces)
            screens::replace(screen, ScreenId::Shop, {factId, {}});
        else
            screens::push(screen, ScreenId::Shop, {factId, {}});
        return;
    case SettleInvoiceMenu::Return:
        if (!Home::permitted(&menu, pos::salison8))
            return;
        menu.accept();
        // The cash-box switch is read at the moment of the choice, not when the menu was opened.
        returnentry::returnfactshop(screen, screen->window()->size(), SwitchProvider::instance().isOn(), factId, nullptr,
                                    refresh);
        return;
    case SettleInvoiceMenu::Cancel:
        menu.accept();
        cancelinvoice::defact(screen, factId, screen->window()->size(), nullptr, SwitchProvider::instance().isOn(),
                              refresh);
        return;
    // ItemCount is only the number of items. Naming it, with no default branch, lets the compiler
    // warn when a new item is not handled here.
    case SettleInvoiceMenu::ItemCount:
        break;
    }
}

} // namespace salesactions
