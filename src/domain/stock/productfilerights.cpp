/*
 * Answers whether a spreadsheet action is permitted by asking for the matching hub tiles' rights;
 * an import needs both of its two.
 */
#include "domain/stock/productfilerights.h"

#include "domain/stock/stockaccess.h"

namespace stock {

bool allowed(ProductFileAction action)
{
    switch (action) {
    case ProductFileAction::Import:
        return allowed(HubTool::AddProduct) && allowed(HubTool::PriceChange);
    case ProductFileAction::Export:
        return allowed(HubTool::ShowProducts);
    }
    return false;
}

} // namespace stock
