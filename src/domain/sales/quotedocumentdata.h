#pragma once

#include "base/result.h"
#include "domain/sales/saledocumentdata.h"

class SqlDb;

namespace sales {

// Reads price quote `quoteId` for printing: `header` is its `bonc` row,
// `lines` its `bonlist` rows in the order written, with the client row and
// the settings. Fails with "invoiceNotFound" when the file has no such quote.
Result<SaleRecord> loadQuoteDocument(SqlDb& db, qint64 quoteId);

} // namespace sales
