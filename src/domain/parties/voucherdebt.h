#pragma once

#include "base/result.h"

#include <QtGlobal>

class SqlDb;

namespace clients {

// The balance a client voucher prints, read from the data file now: what
// remains on the client's live credit invoices (`fact_type` 4, `rest`
// above 0) minus the stored balance `rasif`. Above 0 the client owes the
// shop ("عليكم"); 0 or below the shop owes the client ("لكم"). A client
// number without an `amil` row counts its invoices only.
Result<double> voucherDebt(SqlDb& db, qint64 clientId);

} // namespace clients
