#pragma once

#include "base/result.h"

#include <QtGlobal>

#include <optional>

class SqlDb;

namespace clients {

// A client's balance as the checkout shows it: the stored balance `rasif`
// less what the client still owes on live sales invoices (`rest` above 0,
// whatever their payment type). Above 0 the shop owes the client ("لكم"),
// below 0 the client owes the shop ("عليكم").
struct ClientBalance {
    double balance = 0;
    // The credit ceiling `amil_sqf` (0 = none); none when the client row
    // was not found, so that the caller keeps the ceiling it had.
    std::optional<double> creditLimit;
    // The client's `amil` row was found.
    bool found = false;
};

// The balance of client `clientId`; 0 without reading for client 0. A
// client number without an `amil` row gives minus what its invoices owe.
// A failing read is a failure: postings read the balance inside their unit
// of work and must not go on from a wrong figure.
Result<ClientBalance> clientBalance(SqlDb& db, qint64 clientId);

// The same for the screens: never fails, a failing read gives 0 and no
// ceiling.
ClientBalance getdin(SqlDb& db, qint64 clientId);

// Adds `amount` (signed) to client `clientId`'s balance `rasif` in one
// relative update; fails with "clientNotFound" when the client row is gone,
// so that no money is lost without a word.
Status creditBalance(SqlDb& db, qint64 clientId, double amount);

} // namespace clients
