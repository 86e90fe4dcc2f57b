#pragma once

#include "base/result.h"

class SqlDb;

namespace sales {

// Takes back what the stored posting of live invoice `factId` did beyond its
// own header, lines and payment rows, before the invoice is posted again:
// - the surplus an overpaid invoice spread: each older invoice it paid gets
//   its amount back as owed, the surplus link goes, and what no link
//   accounts for (less the change handed back in cash, `returner`, which
//   never reached the client's balance) leaves the client's balance;
// - for cash and credit, the invoice's cash journal rows, with the cash box
//   moved back by their net.
// What reached the invoice from elsewhere (vouchers, other invoices'
// surplus) stays, with the vouchers and their journal rows: the new posting
// counts it as paid. Does nothing for an invoice that is not live. One unit of work, joining
// the caller's; it must run before the header is rewritten, whose old values
// it reads. `places` are the decimals of money.
Status checkfacts(SqlDb& db, qint64 factId, int places);

// Takes back `surplus` (above 0: what an overpaid invoice `factId` put
// beyond its own total, less any change handed back) from where the sale
// put it: each older invoice its surplus paid gets that amount back as
// owed and its link row goes, and what no link accounts for leaves the
// balance of client `clientId`, links or not. Gives what left the balance.
// Joins the caller's unit of work.
Result<double> takeBackSurplus(SqlDb& db, qint64 factId, qint64 clientId, double surplus, int places);

} // namespace sales
