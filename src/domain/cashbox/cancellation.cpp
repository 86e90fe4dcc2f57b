/*
 * Reads the two cancellation lists a page at a time and cancels a single expense or box movement
 * by its number. A cancellation reads the stored row again inside a transaction, moves the balance
 * by what that row says, then deletes the records. The amounts come from the database, so the
 * caller passes a number and no figures. A step that fails ends the unit of work, so the balance
 * and the records change together or not at all.
 */
#include "domain/cashbox/cancellation.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/expense.h"
#include "domain/cashbox/journal.h"

namespace cashbox {
namespace {

// An entry not found in `table`: gone meanwhile, or on a page that no
// longer reads.
Failure entryGone(SqlDb& db, const QString& table, const QString& detail)
{
    return db.notFoundIn({table}, Failure::ofKey(QStringLiteral("cashEntryGone"), detail));
}

// Deletes exactly one row of `table`, or stops the unit of work.
void deleteOne(SqlDb& db, const QString& table, const QString& sql, const QVariantList& args, const QString& what)
{
    const int deleted = db.deleteData(sql, args).value();
    // By the time this runs the balance may already have moved; throwing here is what takes that
    // change back along with the deletes.
    if (deleted != 1)
        throw FailureError(entryGone(db, table, QStringLiteral("%1: %2 rows").arg(what).arg(deleted)));
}

} // namespace

Result<Rows> fahsmasrof(SqlDb& db, const PageRequest& p)
{
    // Paging goes by number, not by offset: with afterId 100 and limit 50 the page is the first 50
    // rows above 100, even if earlier rows were deleted since the last page.
    if (p.search.isEmpty())
        return db.readData(QStringLiteral("SELECT * FROM Masrofat WHERE mas_id > ? ORDER BY mas_id LIMIT ?"),
                           {p.afterId, p.limit});
    // The brackets keep the OR choices under the page bound; without them a matching account would
    // come back on every page. The arguments follow the question marks in order, one pattern for
    // each of the two contains() conditions.
    return db.readData(QStringLiteral("SELECT * FROM Masrofat WHERE mas_id > ? "
                                      "AND (mas_id = ? OR %1 OR %2) ORDER BY mas_id LIMIT ?")
                           .arg(likepattern::contains(QStringLiteral("foracc")), likepattern::contains(QStringLiteral("byn"))),
                       {p.afterId, p.search, likepattern::anywhere(p.search), likepattern::anywhere(p.search), p.limit});
}

Result<Rows> fahstrack(SqlDb& db, const PageRequest& p)
{
    const QString kind = typeName(Kind::Frombox);
    if (p.search.isEmpty())
        return db.readData(QStringLiteral("SELECT * FROM editboxmoney WHERE typename = ? AND rapp_id > ? "
                                          "ORDER BY rapp_id LIMIT ?"),
                           {kind, p.afterId, p.limit});
    // Here the pattern comes before the number, the reverse of fahsmasrof, so the bound values are
    // in that order too.
    return db.readData(QStringLiteral("SELECT * FROM editboxmoney WHERE typename = ? AND rapp_id > ? "
                                      "AND (%1 OR rapp_id = ?) ORDER BY rapp_id LIMIT ?")
                           .arg(likepattern::contains(QStringLiteral("couse"))),
                       {kind, p.afterId, likepattern::anywhere(p.search), p.search, p.limit});
}

Status deletebox(SqlDb& db, qint64 rappId)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        // The test on `typename` matters: on a row of another kind `tablee_id` is the id of a
        // different record, so such a number is answered as gone.
        const Rows found = d.readData(QStringLiteral("SELECT amount, type, tablee_id FROM editboxmoney "
                                                     "WHERE rapp_id = ? AND typename = ?"),
                                      {rappId, typeName(Kind::Frombox)})
                               .value();
        if (found.isEmpty())
            throw FailureError(entryGone(d, QStringLiteral("editboxmoney"), QStringLiteral("movement %1").arg(rappId)));
        const Row& row = found.first();
        // A deposit of 50 (type 1) moves the balance by -50, a withdrawal of 50 by +50.
        const double amount = money::safeDouble(row.value(QStringLiteral("amount")), 0);
        // A deposit comes back out; a withdrawal goes back in.
        updatemony(d, row.integer(QStringLiteral("type")) == typeIn ? -amount : amount).value();
        // `tablee_id` links the journal row to its `fromboxmoney` row. If either delete misses,
        // the other one and the balance change are undone.
        deleteOne(d, QStringLiteral("fromboxmoney"), QStringLiteral("DELETE FROM fromboxmoney WHERE id = ?"), {row.integer(QStringLiteral("tablee_id"))},
                  QStringLiteral("fromboxmoney of movement %1").arg(rappId));
        deleteOne(d, QStringLiteral("editboxmoney"), QStringLiteral("DELETE FROM editboxmoney WHERE rapp_id = ?"), {rappId},
                  QStringLiteral("movement %1").arg(rappId));
    });
}

Status deletemasrof(SqlDb& db, qint64 masId)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        const Rows found =
            d.readData(QStringLiteral("SELECT mas_type, amount FROM Masrofat WHERE mas_id = ?"), {masId}).value();
        if (found.isEmpty())
            throw FailureError(entryGone(d, QStringLiteral("Masrofat"), QStringLiteral("expense %1").arg(masId)));
        const Row& expense = found.first();
        // Used for its row count, not its net: a journal row shows that the box was charged when
        // the expense was saved. It has to be read before the journal rows are deleted below. A
        // cash expense of 30 saved with the switch off has 0 rows, so nothing goes back.
        const SourceNet journal = netOf(d, Kind::Masrof, masId).value();
        if (expense.integer(QStringLiteral("mas_type")) == int(ExpenseMethod::Cash) && journal.rows > 0)
            updatemony(d, money::safeDouble(expense.value(QStringLiteral("amount")), 0)).value();
        deleteOne(d, QStringLiteral("Masrofat"), QStringLiteral("DELETE FROM Masrofat WHERE mas_id = ?"), {masId},
                  QStringLiteral("expense %1").arg(masId));
        // Not deleteOne: card and cheque expenses have no journal row, so 0 deleted rows is a
        // normal outcome.
        d.deleteData(QStringLiteral("DELETE FROM editboxmoney WHERE typename = ? AND tablee_id = ?"),
                     {typeName(Kind::Masrof), masId})
            .value();
    });
}

} // namespace cashbox
