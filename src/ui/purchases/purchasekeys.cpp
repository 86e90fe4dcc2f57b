/*
 * Answers a function key with a one-button alert laid over the purchase screen, changing nothing.
 */
#include "ui/purchases/purchasekeys.h"

#include "base/texts/s.h"
#include "ui/purchases/newbuyscreen.h"
#include "ui/shared/dialogs.h"

namespace purchasekeys {

void notAvailableYet(NewBuyScreen& screen)
{
    dialogs::showMessage(&screen, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace purchasekeys
