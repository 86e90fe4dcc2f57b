#include "ui/purchases/purchasekeys.h"

#include "ui/purchases/newbuyscreen.h"

namespace purchasekeys {

void confirmAndPrint(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

void editInvoice(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

void pay(NewBuyScreen& screen)
{
    if (screen.state().returnMode) {
        returnPay(screen);
        return;
    }
    notAvailableYet(screen);
}

void menu(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

} // namespace purchasekeys
