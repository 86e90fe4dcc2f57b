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
// - the invoice's own cash journal rows ("factb") go, the box taking back
//   what they paid out.
// The vouchers that paid the invoice, with their rows, and the links of
// other invoices' surplus stay: what they paid still counts as paid
// (keepPaidFromElsewhere).
// Must run before the header is rewritten. `places`: decimals of money.
Status checkfacts(SqlDb& db, const StoredPurchase& old, int places);

// What reached invoice `old` from elsewhere and stays on it when it is
// posted again: the payments of vouchers and the surpluses of other
// invoices; of a term invoice, all its paid amount beyond what its posting
// paid (a basket return's share has no row). Read before checkfacts, whose
// rows it sets apart.
Result<double> paidFromElsewhere(SqlDb& db, const StoredPurchase& old);

// paidFromElsewhere of `old`, about to be posted again: what of it has no
// row of its own gets one (`sandid` codes::keptShareMark, dated `date` `time`), so
// that it still counts as paid whatever payment type the invoice takes now.
// Gives it at `places`; must run before checkfacts, joining the caller's
// unit of work.
Result<double> keepPaidFromElsewhere(SqlDb& db, const StoredPurchase& old, const QString& date, const QString& time,
                                     int places);

} // namespace purchases
