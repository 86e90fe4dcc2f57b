#include "ui/purchases/purchasekeys.h"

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
    notAvailableYet(screen);
}

void menu(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

} // namespace purchasekeys
