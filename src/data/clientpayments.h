#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

class SqlDb;

namespace startup {

// The payments of sales invoices (`tasdidfact`) filed under the client of
// their invoice and their own day, so that a client's statement finds the
// payments of its period on the client and the date instead of looking
// under each of the client's invoices of every year.
//
// One row per client and payment: the payment's number and its date. The
// rows are kept by triggers, at every insert and change by any
// workstation and inside the same transaction: a payment added, moved to
// another invoice or another day, an invoice added or given another client
// or number files its payments under its client as they stand then. A row
// may outlive what it says (an invoice that went to another client, a
// payment gone with its invoice): its reader checks the payment and its
// invoice themselves, so such a row adds nothing; what the triggers make
// sure of is that no payment of an invoice of a client is missing under
// that client with its date.
//
// Made, and filled from the payments, at the first start that lacks it;
// a start that finds any of its objects missing fills it again.
Status createClientPayments(SqlDb& db);

// True when the table, its index and every one of its triggers are in the
// file: only then may a statement read the payments from it.
Result<bool> clientPaymentsWatched(SqlDb& db);

// The statements that make the table, its index and its triggers.
const QStringList& clientPaymentsStatements();

// The table, its index and its triggers as a family of the program's own
// objects (ownobjects.h).
struct OwnObjects;
const OwnObjects& clientPaymentsObjects();

} // namespace startup
