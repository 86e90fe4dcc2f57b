#pragma once

#include "base/result.h"
#include "domain/cashbox/journal.h"

#include <QString>

class SqlDb;

// The cash-box balance (`money` row 1) and its journal (`editboxmoney`):
// the one road by which any posting moves the shop's cash.
//
// A posting that moves cash writes its source record first (the journal row
// names it), then calls post() inside its own unit of work, and only when
// its switch (or its dialog's own box switch) says the money passes through
// the drawer. The balance changes by relative updates only, so movements
// made at the same time on two workstations both count; the balance may go
// below 0, and nothing refuses a movement for it. Undoing a posting goes
// through removeSource() (journal.h) before a re-post, through a row of the
// matching cancel kind when a document is cancelled, or through the
// movement list's deletes (cancellation.h).
namespace cashbox {

// Adds a signed amount to the balance in one relative update; a negative
// amount takes money out and may take the balance below 0. Writes no journal
// row. Fails when the file has no balance row, so that no amount is lost
// without a word.
Status udatemonybox(SqlDb& db, double amount);
// The same; the name the cancellations and returns use.
inline Status updatemony(SqlDb& db, double amount)
{
    return udatemonybox(db, amount);
}

// The balance as stored now; fails when the file has no balance row.
Result<double> readBalance(SqlDb& db);

// One movement of cash, as a posting states it: the kind of its source
// record, which way the money goes, and the amount (0 or more).
struct Movement {
    Kind kind = Kind::Unknown;
    Direction direction = Direction::None;
    double amount = 0;
    QString date;        // "yyyy-MM-dd", Western digits
    QString time;        // "HH:mm:ss", Western digits
    QString couse;       // the statement or note of the operation
    qint64 tableeId = 0; // the source record's id, as its insert gave it
};

// Moves the balance by the movement and writes its journal row with the
// `type` its kind stores (storedType), both or neither: one unit of work,
// joining the caller's. Refuses, writing nothing, an amount that is negative
// or not finite and a direction the kind cannot take. Gives the journal
// row's id. `places` are the shop's decimals, at which the amount must keep
// its last decimal (see moveBox).
Result<qint64> post(SqlDb& db, const Movement& movement, int places);

// One row of the cash journal as written by hand.
struct JournalEntry {
    double amount = 0;    // as the row records it (usually positive)
    QString date;         // "yyyy-MM-dd"
    QString time;         // "HH:mm:ss"
    int type = 0;         // 1 money in, 2 money out, 0 for the return kinds
    QString couse;        // the note
    QString typeName;     // the kind of source record ("fact", "factb", ...)
    qint64 tableeId = 0;  // the source record's id
};

// Moves the balance by `change` (signed) and writes `entry`, both or neither:
// one unit of work, joining the caller's. Gives the new journal row's id.
// The sale posting's form; a new posting states a Movement instead, so that
// the type and the sign follow from its kind. An amount that cannot keep its
// last decimal at the shop's `places` decimals (posting::checkAmount) is
// refused, "amountTooLarge", with nothing written: every movement of every
// posting passes here.
Result<qint64> moveBox(SqlDb& db, double change, const JournalEntry& entry, int places);

} // namespace cashbox
