#pragma once

#include "base/result.h"
#include "domain/sales/saleamounts.h"
#include "domain/sales/saleinput.h"

class SqlDb;

namespace sales {

// A price quote (payment type 1): the cart as a quote header in `bonc` and
// its lines in `bonlist`, in one unit of work. It takes no stock, moves no
// money, records no last price and changes no balance; the note, the
// discount and the amount paid are not kept. The client is settled as for a
// card sale. An invoice loaded for editing is left as it is: the quote is a
// new one. `SalePosted::factId` is the quote number (`bon_id`).
Result<SalePosted> postQuote(SqlDb& db, const SaleInput& input, const SaleAmounts& amounts);

} // namespace sales
