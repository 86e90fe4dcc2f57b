#pragma once

#include "base/result.h"
#include "domain/sales/saleinput.h"

class SqlDb;

namespace sales {

// Posts the sale the counter holds as one unit of work: the client (found or
// made for a typed name), the invoice header (new, or the edited invoice
// posted again under its number after its old money is taken back), the
// lines with their stock and last prices, the money rows, the client's
// balance and price level, and the cash box with its journal when
// `cashBoxOn`. It lands whole or not at all: any failure is returned with
// nothing written. Values that decide the posting (the edited invoice, the
// client, the open invoices a surplus pays) are read inside the unit.
//
// The amount paid is taken cut to the shop's decimals (money::typedAmount),
// as the Pay dialog shows it, whatever finer figure the caller passes.
//
// Refused before anything is written: an empty cart ("Emptycart"), a line
// quantity of 0 or below ("saleQuantityInvalid"), a line price below 0
// before or after its discount ("priceInvalid"), a paid amount or discount
// below 0 or a discount above the total ("saleAmountInvalid"), any amount or
// quantity too large to keep its last decimal ("amountTooLarge",
// "quantityTooLarge"), and what the payment type refuses (a cash sale paid
// less than owed). Refused inside the unit, with nothing left written: a
// product of the cart deleted meanwhile ("productGone", naming it) and a
// picked client removed meanwhile ("clientNotFound"). The branches are
// those of cashsale.h, creditsale.h, cardsale.h (card and cheque) and
// pricequote.h; a quote's number comes back as `factId`.
Result<SalePosted> postSale(SqlDb& db, const SaleInput& input);

} // namespace sales
