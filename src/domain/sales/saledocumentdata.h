#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/settings/shopsettings.h"

#include <optional>

class SqlDb;

namespace sales {

// Every row of `iadadat`, all columns (`Shop.getsto`); the callers use the
// first.
Result<Rows> getsto(SqlDb& db);

// What the print of a posted invoice needs from the data file.
struct SaleRecord {
    Row header;                 // the `fact` row, all columns
    Rows lines;                 // its `saledprod` rows in the order written, each with the product's `price_unit`
    std::optional<Row> client;  // the `amil` row when the invoice has a client that still exists
    settings::ShopSettings shop;
};

// Reads invoice `factId` for printing; fails with "invoiceNotFound" when the
// file has no such invoice.
Result<SaleRecord> loadSaleDocument(SqlDb& db, qint64 factId);

} // namespace sales
