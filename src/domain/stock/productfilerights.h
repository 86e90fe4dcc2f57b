#pragma once

// The rights of the product spreadsheets. The hub opens their screen to
// everyone; each action is tested as the tile that does the same is.
namespace stock {

enum class ProductFileAction {
    Import, // adds products and sets their prices: adding products and changing prices
    Export, // writes the whole catalogue, costs included: displaying products
};

// The test with the process-wide login state.
bool allowed(ProductFileAction action);

} // namespace stock
