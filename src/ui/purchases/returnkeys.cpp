#include "ui/purchases/purchasekeys.h"

namespace purchasekeys {

void cancelInvoice(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

void supplierPayment(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

void returnEntry(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

void returnPayment(NewBuyScreen& screen)
{
    notAvailableYet(screen);
}

} // namespace purchasekeys
