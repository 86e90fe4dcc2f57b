/*
 * Connects the purchase screen's keys and menu button to its checkout. Each entry point fetches
 * the same checkout object and passes on the screen's current window size and, where a posting
 * needs it, the cash-box switch.
 */
#include "ui/purchases/purchasekeys.h"

#include "data/sqldb.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/purchases/purchasecheckout.h"
#include "ui/purchases/purchasepickers.h"
#include "ui/shell/screenappbar.h"

#include <QPointer>
#include <QToolButton>

namespace purchasekeys {
namespace {

// The screen's one checkout, made at its first use.
PurchaseCheckout& checkoutOf(NewBuyScreen& screen)
{
    // The checkout is a direct child of the screen, so the search finds the one made earlier, and
    // it is destroyed with the screen.
    if (auto* made = screen.findChild<PurchaseCheckout*>(QString(), Qt::FindDirectChildrenOnly))
        return *made;
    // The hooks hold a guarded pointer and do nothing once the screen is gone.
    QPointer<NewBuyScreen> s(&screen);
    PurchaseCheckout::Hooks hooks;
    hooks.refresh = [s] {
        if (s)
            s->rebuild();
    };
    hooks.awa = [s] {
        if (s)
            s->awa();
    };
    hooks.calculator = [s] {
        if (s)
            s->pickers()->openCalculator();
    };
    hooks.returnEntry = [s](const QSize&, bool) {
        if (s)
            returnEntry(*s);
    };
    hooks.returnPayment = [s](const QSize&, bool) {
        if (s)
            returnPayment(*s);
    };
    return *new PurchaseCheckout(&screen, screen.state(), pos::sqldb(), screen.barcodeService(), hooks);
}

} // namespace

void confirmAndPrint(NewBuyScreen& screen)
{
    checkoutOf(screen).confirmAndprint(screen.windowSize(), screen.isOn1());
}

void editInvoice(NewBuyScreen& screen)
{
    checkoutOf(screen).edfact(screen.windowSize());
}

void pay(NewBuyScreen& screen)
{
    checkoutOf(screen).hasebbey(screen.windowSize(), screen.isOn1());
}

void menu(NewBuyScreen& screen)
{
    // Without an app bar the menu is placed under the screen itself.
    auto* bar = screen.findChild<ScreenAppBar*>();
    checkoutOf(screen).showMenu(bar ? static_cast<QWidget*>(bar->menuButton()) : &screen, screen.windowSize(),
                                screen.isOn1());
}

} // namespace purchasekeys
