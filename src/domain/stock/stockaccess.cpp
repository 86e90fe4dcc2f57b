/*
 * Looks up the rule for a hub tile or basket action and tests it against the login flags. A rule
 * holds a pointer to its flag, so each test reads the flag's current value.
 */
#include "domain/stock/stockaccess.h"

#include "base/pos.h"

namespace stock {
namespace {

using account::Guard;

bool allowedBy(const Rule& rule)
{
    // The flag is dereferenced only for a guarded rule; an unguarded one needs none.
    return !rule.guarded || account::allowed(*rule.flag, rule.guard);
}

} // namespace

Rule ruleOf(HubTool tile)
{
    switch (tile) {
    case HubTool::AddProduct:
        return {true, &pos::salison32, Guard::WithoutLock};
    case HubTool::ShowProducts:
        return {true, &pos::salison33, Guard::Standard};
    case HubTool::Categories:
        // Editing product data, as the product list's edit.
        return {true, &pos::salison33, Guard::WithoutLock};
    case HubTool::PriceChange:
        return {true, &pos::salison35, Guard::WithoutLock};
    case HubTool::Spreadsheets:
    case HubTool::Basket:
        // Opening these two screens is left to the default rule; what is done inside them is
        // tested per action, through ProductFileAction and BasketAction.
        return {};
    }
    return {};
}

Rule ruleOf(BasketAction action)
{
    switch (action) {
    case BasketAction::Restore:
        // Restoring needs the same flag and guard as adding a product.
        return {true, &pos::salison32, Guard::WithoutLock};
    case BasketAction::DeleteForGood:
        return {true, &pos::salison34, Guard::WithoutLock};
    }
    return {};
}

bool allowed(HubTool tile)
{
    return allowedBy(ruleOf(tile));
}

bool allowed(BasketAction action)
{
    return allowedBy(ruleOf(action));
}

} // namespace stock
