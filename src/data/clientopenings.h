#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

class SqlDb;

namespace startup {

// Kept openings of client statements: for a client and a last day, the
// exact sums of the client's statement movements dated on or before that
// day (`laho` and `alih` as exact decimal texts). A statement of a year
// that has a kept opening at the end of the year before reads that one row
// and the movements since instead of every earlier movement.
//
// The rows stay true because triggers on every table a statement's
// movements read (invoices, their lines, payments and surplus links,
// vouchers, returns, old returns, year-closing carry-overs) delete, at
// every insert, change and delete by any workstation and inside the same
// transaction, each kept opening that the changed row's movements, or the
// movements that read it, may fall within: a row of the client dated after
// its last day leaves it be. Nothing else writes them but the
// statement that fills one, inside a transaction of its own that reads the
// movements it sums.
//
// Made at the first start that lacks it; a start that finds any of its
// triggers missing empties it before making them again.
Status createClientOpenings(SqlDb& db);

inline constexpr const char* clientOpeningsTable = "client_openings";

// True when the table and every one of its triggers are in the file: only
// then may a kept opening be read or written.
Result<bool> clientOpeningsWatched(SqlDb& db);

// The statements that make the table and its triggers.
const QString& clientOpeningsTableStatement();
const QStringList& clientOpeningsTriggers();

// The table and its triggers as a family of the program's own objects
// (ownobjects.h).
struct OwnObjects;
const OwnObjects& clientOpeningsObjects();

} // namespace startup
