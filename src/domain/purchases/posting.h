#pragma once

#include "base/result.h"
#include "domain/purchases/purchaseinput.h"

class SqlDb;

// The postings of a purchase. Each lands whole or not at all: one unit of
// work holds the supplier made for a typed name, the money of the invoice
// posted again taken back, the header, the payment rows, the supplier's
// balance, the surplus spread, the cash box and the lines with their stock
// and prices. A refusal or a failure writes nothing.
namespace purchases {

// The checks that need no data: the lines (checkLines), an amount paid
// and a discount of at least 0 that can be kept, the discount no larger
// than the total ("saleAmountInvalid", "amountTooLarge").
Status checkInput(const PurchaseInput& input);

// The save of the Pay dialog (`savePurchase`), the amount paid taken cut to
// the shop's decimals (money::typedAmount) whatever the caller passes: the
// branch follows the payment type, what stays owed (total - discount - paid,
// cut to the money's decimals, what reached an invoice posted again from
// elsewhere counting as paid) and the supplier (branches.h). A term purchase
// first sets the supplier's debt to the shop against what stays owed and
// records that part; the amount paid on a term invoice is a "bs" payment
// row; cash paid leaves the cash box (with the switch on) as one "factb"
// journal row; the surplus of an overpaid cash purchase pays the supplier's
// older invoices, then goes on the supplier's balance. A purchase order
// writes `bonc2` and `bonlist2` only, and in edit mode leaves the edited
// invoice as it was. A name typed but not picked is the supplier of that
// name; a new name makes a supplier when the user may add one, else the
// purchase is posted without one where its branch allows it and refused
// with "Notacess" where it needs one.
Result<PurchasePosted> savePurchase(SqlDb& db, const PurchaseInput& input);

// Confirm and print (F2): the basket posted at once as a cash purchase paid
// in full, no discount, no note in `byn`; the supplier picked, if any, is
// written but neither made nor charged. An invoice posted again goes through
// the same reversal as the Pay dialog's save; what reached it from
// elsewhere stays and the cash box pays only the rest.
Result<PurchasePosted> confirmAndprint(SqlDb& db, const PurchaseInput& input);

} // namespace purchases
