#pragma once

#include "base/result.h"
#include "data/row.h"
#include "domain/parties/party.h"

#include <QString>

class SqlDb;

namespace parties {

// Which balances an opening-balances list keeps.
enum class BalanceSign {
    Any,      // every party
    Positive, // "له": the shop owes the party
    Negative, // "عليه": the party owes the shop
};

// The parties whose name contains `text` (matched as text) with a balance of
// `sign`, in ascending number: their number, name and balance columns. A
// balance of exactly 0 is listed only under Any.
Result<Rows> balanceRows(SqlDb& db, Party party, const QString& text, BalanceSign sign);

// Adds `amount` (signed) to the party's stored balance in one relative
// update; fails with the party's not-found key ("clientNotFound",
// "supplierNotFound") when its row is gone, so that no money is lost
// without a word.
Status addToBalance(SqlDb& db, Party party, qint64 partyId, double amount);

// What the party still owes or is owed on its live invoices: the sum of
// `rest` over those with `rest` above 0, whatever their payment type.
Result<double> liveInvoicesRest(SqlDb& db, Party party, qint64 partyId);

} // namespace parties
