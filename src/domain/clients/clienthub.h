#pragma once

#include "domain/parties/partyregister.h"

#include <QList>
#include <QString>

class SqlDb;

// What the clients hub hands to its two documents: the clients who owe the
// shop, and the clients the shop owes.
namespace clients {

// One client who owes something: `tot` what the client's live open credit
// invoices still owe, `laho` minus a negative balance `rasif` (what the
// opening balances owe), else 0.
using ClientDebt = parties::OwedParty;

// The client debts rows in ascending client number: every client with a
// live open credit invoice (`fact_type` 4, `rest` above 0, `state` 0) or a
// balance below 0. A positive balance is not taken off the invoices; invoices
// of a client number without a client row are left out.
Result<QList<ClientDebt>> getClientData(SqlDb& db);

// The clients with a balance above 0 (every column, in the file's order) and
// the sum of their balances.
struct PositiveBalances {
    Rows clients;
    double total = 0;
};
Result<PositiveBalances> getna(SqlDb& db);

} // namespace clients
