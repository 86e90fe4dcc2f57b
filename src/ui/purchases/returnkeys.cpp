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

} // namespace purchasekeys
