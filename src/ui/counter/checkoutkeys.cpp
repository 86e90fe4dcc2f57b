#include "ui/counter/checkoutkeys.h"

#include "base/texts/s.h"
#include "ui/counter/shop.h"
#include "ui/shared/dialogs.h"

namespace checkoutkeys {
namespace {

void notAvailableYet(Shop& shop)
{
    dialogs::showMessage(&shop, S::alert(), S::notAvailableYet(), S::OK());
}

} // namespace

void pay(Shop& shop)
{
    notAvailableYet(shop);
}

void fastSale(Shop& shop)
{
    // Without the fast-sale setting the key and its button do nothing.
    if (!shop.state().allowFastSale)
        return;
    notAvailableYet(shop);
}

void fastSaleAndPrint(Shop& shop)
{
    if (!shop.state().allowFastSale)
        return;
    notAvailableYet(shop);
}

} // namespace checkoutkeys
