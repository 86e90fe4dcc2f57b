#pragma once

#include "base/result.h"
#include "data/row.h"

#include <QString>

class SqlDb;

// What a row of the cash journal (`editboxmoney`) means. Every reader and
// every writer of the journal takes the meaning from here, never from the
// bare columns:
// - `typename` names the kind of record the row comes from and `tablee_id`
//   that record's id (a sale `fact_id`, a voucher `sand_id`, ...);
// - `amount` is never negative on the rows the program writes;
// - the direction is not always `type`: the sales-return kinds carry type 0,
//   the purchase-return kind carries 2 although the money comes in, and
//   opening balances carried from a year's closing ("cfy", never written)
//   carry the sign in the amount.
namespace cashbox {

// The kinds of source record, one per `typename`.
enum class Kind {
    Frombox,      // "frombox": a deposit or withdrawal of the cash box screen (`fromboxmoney.id`)
    Masrof,       // "masrof": an expense paid in cash (`Masrofat.mas_id`), always out
    Fact,         // "fact": cash received on a sale, and change handed back (`fact.fact_id`)
    CancelFact,   // "cancelfact": a cancelled sale's paid amount going back out
    Refact,       // "refact": a sales return refunded from the box (`freturn.fr_id`), always out, type 0
    Rerefact,     // "rerefact": an undone sales return put back (`freturn.fr_id`), always in, type 0
    Sandam,       // "sandam": a client voucher paid in cash (`sandam.sand_id`)
    CancelSandam, // "cancelsandam": a deleted client voucher's cash reversed
    Factb,        // "factb": cash paid for a purchase (`factb.factb_id`), always out
    CancelFactb,  // "cancelfactb": a cancelled purchase's paid amount coming back
    Refactb,      // "refactb": a purchase return refunded into the box, always in, stored with type 2
    Sandmo,       // "sandmo": a supplier voucher paid in cash (`sandmo.sand_id`)
    CancelSandmo, // "cancelsandmo": a deleted supplier voucher's cash reversed
    Cfy,          // "cfy": an opening balance of a year's closing; read, never written; signed amount
    Unknown,      // any other text: counted by `type`
};

// The `typename` text of a kind (empty for Unknown), and back.
QString typeName(Kind kind);
Kind kindOf(const QString& typeName);

enum class Direction {
    In,   // money into the box
    Out,  // money out of it
    None, // not counted (a type other than 1 and 2 on a kind read by type)
};

// `type` as stored: 1 in, 2 out, 0 on the sales-return kinds.
inline constexpr int typeIn = 1;
inline constexpr int typeOut = 2;

// How a reader counts one row: "refact", "factb" and "masrof" out and
// "rerefact" and "refactb" in whatever `type` holds; "cfy" in when the
// amount is 0 or more, out when it is below 0; every other kind (unknown
// ones too) in for type 1, out for type 2, not at all otherwise.
Direction direction(Kind kind, qint64 type, double amount);
Direction direction(const Row& journalRow);

// What one row adds to the box: +amount in, -amount out ("cfy": the signed
// amount itself), 0 when not counted. The sum over rows is the box's
// movement.
double movement(Kind kind, qint64 type, double amount);
double movement(const Row& journalRow);

// The same rule as an SQL expression over the columns `typename`, `type`
// and `amount` of the journal named `alias` (a table alias, or empty), for
// readers that sum a period in one statement:
//   SELECT TOTAL(<movementSql("e")>) FROM editboxmoney e WHERE e.date BETWEEN ? AND ?
QString movementSql(const QString& alias = {});

// The `type` a writer stores for a row of `kind` moving money `dir`: 0 for
// the sales-return kinds, 2 for "refactb", else 1 in and 2 out. Gives -1
// where the kind cannot move that way ("masrof" in, "refact" in, ...), or
// is never written ("cfy", unknown kinds, Direction::None).
int storedType(Kind kind, Direction dir);

// The net of one source record in one kind: the sum of `amount` over its
// rows, plus for type 1, minus for type 2, nothing for any other type. Only
// the kinds that are written with type 1 and 2 ("fact", "factb", "sandam",
// "sandmo", "frombox") have a meaningful net.
struct SourceNet {
    double net = 0;
    int rows = 0;
};
Result<SourceNet> netOf(SqlDb& db, Kind kind, qint64 tableeId);

// Undo by removal, before a document is posted again: deletes the rows of
// the source record in `kind` and moves the balance back by their net (a
// sale's "fact" rows come back out, a purchase's "factb" rows go back in).
// Nothing moves when there are no rows. One unit of work, joining the
// caller's. Gives what was removed.
Result<SourceNet> removeSource(SqlDb& db, Kind kind, qint64 tableeId);

} // namespace cashbox
