#pragma once

#include "domain/account/access.h"

// The rights the stock tools test before they open or change anything.
namespace stock {

// The tiles of the stock hub, from top to bottom.
enum class HubTool {
    AddProduct,   // the add-product form: adding products
    ShowProducts, // the product list: displaying products
    Categories,   // the categories: their delete blanks the category of products
    PriceChange,  // the bulk price change: product prices
    Spreadsheets, // export and import of products as spreadsheets
    Basket,       // the deleted-products basket: open to all, its actions are guarded
};

// What the deleted-products basket changes.
enum class BasketAction {
    Restore,      // brings products back: adding products
    DeleteForGood // removes them for good: deleting products
};

// The flag and form of the test of each tile and basket action, as the
// permission test takes them; `guarded` is false for what is open to all.
struct Rule {
    bool guarded = false;
    const bool* flag = nullptr;
    account::Guard guard = account::Guard::Standard;
};
Rule ruleOf(HubTool tile);
Rule ruleOf(BasketAction action);

// The test with the process-wide login state.
bool allowed(HubTool tile);
bool allowed(BasketAction action);

} // namespace stock
