#include "ui/counter/checkoutkeys.h"

#include "ui/counter/pay/checkout.h"
#include "ui/counter/shop.h"

namespace checkoutkeys {

void pay(Shop& shop)
{
    checkout::haseb(shop, shop.windowSize(), shop.isOn());
}

void fastSale(Shop& shop)
{
    // Without the fast-sale setting the key and its button do nothing.
    checkout::confirm(shop, shop.windowSize(), shop.isOn());
}

void fastSaleAndPrint(Shop& shop)
{
    checkout::confirmandprint(shop, shop.windowSize(), shop.isOn());
}

} // namespace checkoutkeys
