#pragma once

#include "domain/parties/partyregister.h"

// The client debts list: every client who still owes something on live
// credit invoices, with what remains on them, and the remaining amounts per
// client of its document. The balance `rasif` plays no part in either; the
// debt of a reminder takes it off.
namespace clients {

using DebtorRow = parties::DebtRow;
using DebtorList = parties::DebtList;

// `_DimmamilState._getOptimizedAmilData`: the clients whose name contains
// `text` (matched as text; empty for all, a client without a name too) with
// a rest above 0 on their live credit invoices, in ascending number, with
// their phone `amil_number`.
Result<DebtorList> debtorRows(SqlDb& db, const QString& text);

// `_DimmamilState.getRasif`: the client's balance, 0 when the client or the
// value cannot be read.
double getRasif(SqlDb& db, qint64 clientId);

// The debt a reminder announces: what remains on the invoices minus the
// balance, cut toward zero to the shop's decimals (0 or below when the
// shop owes the client at least as much).
double reminderDebt(double tot, double rasif, int places);

// `_DimmamilState.gellalldinamil`: the remaining amounts per client over
// every live invoice with a rest above 0, whatever its payment type, one
// row per client in the order of its first such invoice: "id" (the client
// number as text), "name", "total", "paye", "rest". One grouped statement;
// invoices of no client (number 0) or of a client no longer in the file are
// left out.
Result<Rows> gellalldinamil(SqlDb& db);

} // namespace clients
