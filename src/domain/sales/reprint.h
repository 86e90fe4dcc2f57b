#pragma once

#include "base/result.h"
#include "domain/sales/saledocumentdata.h"

#include <optional>

class SqlDb;

namespace sales {

// A saved invoice printed again from the counter: the live invoice as the
// data file holds it, and the balance lines of its own client. A walk-in
// invoice prints no balance, so that no other client's balance reaches the
// paper.
struct Reprint {
    SaleRecord record;
    double balanceBefore = 0; // the balance now, with what this invoice did to it taken back
    double balanceAfter = 0;  // the client's balance now
    // The client's credit ceiling, none for a walk-in invoice or a client
    // whose row is gone.
    std::optional<double> creditLimit;
};

// None when no live invoice has that number (none, returned or
// cancelled). The invoice moved the balance by what it left owed (`rest`,
// below 0 for a surplus) unless that surplus went back as change
// (`returner`).
Result<std::optional<Reprint>> loadReprint(SqlDb& db, qint64 factId);

} // namespace sales
