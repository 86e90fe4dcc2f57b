#pragma once

#include "base/result.h"

#include <QString>

class SqlDb;

// The cash-box balance (`money` row 1) and its journal (`editboxmoney`).
namespace cashbox {

// Adds a signed amount to the balance in one relative update; a negative
// amount takes money out and may take the balance below 0. Writes no journal
// row. Fails when the file has no balance row, so that no amount is lost
// without a word.
Status udatemonybox(SqlDb& db, double amount);

// One row of the cash journal.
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
// one unit of work, joining the caller's when one is open. Gives the new
// journal row's id.
Result<qint64> moveBox(SqlDb& db, double change, const JournalEntry& entry);

} // namespace cashbox
