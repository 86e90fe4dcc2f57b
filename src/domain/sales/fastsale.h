#pragma once

#include "base/result.h"
#include "domain/sales/saleinput.h"

class SqlDb;

namespace sales {

// The fast-sale keys: the cart posted at once as a cash sale paid in full,
// without the Pay dialog, for the counter's client (`pickedClientId`, 0 for
// none; no client is looked up or made). One unit of work like every
// posting: the header (new, or the edited invoice posted again under its
// number), the lines with their stock and last prices, and with `cashBoxOn`
// the cart total into the cash box with its journal row, whose reason is
// `note`. A new invoice stores an empty note; an edited one keeps `note`.
// An edited invoice keeps what reached it from elsewhere (vouchers, other
// invoices' surplus) as paid: the box takes only the rest of the total, and
// a total below that money is refused (paidNotLessText).
// The paid amount, the discount and the payment type of `input` are not
// read: the sale is paid exactly, without a discount of its own.
Result<SalePosted> postFastSale(SqlDb& db, const SaleInput& input);

} // namespace sales
