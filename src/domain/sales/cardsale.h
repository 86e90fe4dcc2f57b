#pragma once

#include "base/result.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/saleinput.h"

class SqlDb;

namespace sales {

// A sale paid by card (payment type 3) or by cheque (2), paid exactly: the
// invoice and its lines with their stock, and nothing else, since the money
// does not pass through the cash box. The client is the one picked while
// the field holds a name, else the client of exactly the typed name, else a
// new client of that name; an empty field means no client, and so does a new
// name when the user may not add clients (`clientRefused`).
// Refused before anything is written: paid less than owed (paidLessText),
// paid more (paidNotLessText).
Result<SalePosted> postCardSale(SqlDb& db, const SaleInput& input, const SaleAmounts& amounts);

} // namespace sales
