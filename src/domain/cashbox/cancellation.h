#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// The money that went through the cash box by hand, as the movement list
// reviews and cancels it: the expenses (`Masrofat`) and the deposits and
// withdrawals (their "frombox" journal rows). A cancellation deletes the
// records and puts the balance back as it was before them; it writes no
// journal row of its own.
namespace cashbox {

// A page of a list: at most `limit` rows after the row numbered `afterId`
// (0 for the first page), in ascending number, so that a view reads the
// next page only when it is scrolled to.
struct PageRequest {
    QString search;      // empty: every row
    qint64 afterId = 0;
    int limit = 100;
};

// Expense rows, every column: all of them, or those whose `mas_id` equals
// the search text or whose account or statement contains it.
Result<Rows> fahsmasrof(SqlDb& db, const PageRequest& page);

// Journal rows of kind "frombox", every column: all of them, or those whose
// statement contains the search text or whose `rapp_id` equals it. Rows of
// other kinds never appear, whatever their statement holds.
Result<Rows> fahstrack(SqlDb& db, const PageRequest& page);

// Cancels the deposit or withdrawal of journal row `rappId`: the balance
// moves back (a deposit comes out, a withdrawal goes back in), its
// `fromboxmoney` row and its journal row are deleted. One unit of work; the
// rows are read again inside it, and when either is no longer there
// (cancelled meanwhile, on this or another workstation) nothing changes and
// the failure `cashEntryGone` says so.
Status deletebox(SqlDb& db, qint64 rappId);

// Cancels expense `masId`: its amount goes back into the box only when it
// was paid in cash and took its amount out (it has a "masrof" journal row);
// the expense and its journal rows are deleted. One unit of work, read again
// inside it; an expense no longer there fails with `cashEntryGone`.
Status deletemasrof(SqlDb& db, qint64 masId);

} // namespace cashbox
