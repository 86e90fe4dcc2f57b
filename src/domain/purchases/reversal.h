#pragma once

#include "base/result.h"
#include "domain/purchases/records.h"

class SqlDb;

// Takes back the money side of a saved purchase before it is posted again
// over its own number, whatever the new payment type: what the stored
// posting did, not what the new one will do.
namespace purchases {

// In one unit of work, joining the caller's:
// - the surplus an overpaid invoice spread: each older invoice it paid gets
//   its amount back as owed and the link goes; what no link accounts for
//   goes back onto the supplier's balance;
// - the supplier's debt a term posting set against the invoice goes back
//   onto the supplier's balance, and its rows go;
// - the rows of the amount paid at posting ("bs") go;
// - the payment vouchers of the invoice's supplier that paid this invoice
//   and no other go, with their payment rows and journal rows, the cash box
//   taking their cash back (a voucher is never chosen by `fid` alone); what
//   such a voucher paid beyond this invoice, which lowered the supplier's
//   balance, goes back onto it;
// - the invoice's own cash journal rows ("factb") go, the box taking back
//   what they paid out.
// Must run before the header is rewritten. `places`: decimals of money.
Status checkfacts(SqlDb& db, const StoredPurchase& old, int places);

// What reached invoice `old` from elsewhere and stays on it when it is
// posted again: the payments of vouchers that checkfacts keeps (those that
// paid other invoices too) and surpluses of other invoices. The same
// before and after checkfacts; the new posting counts it as paid.
Result<double> paidFromElsewhere(SqlDb& db, const StoredPurchase& old);

} // namespace purchases
