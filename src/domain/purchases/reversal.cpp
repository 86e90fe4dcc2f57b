/*
 * Undoes the money a stored purchase posting moved, and works out what reached the invoice from
 * other sources. checkfacts runs three steps in one transaction: surplus handed on, supplier's
 * debt set against the invoice, then cash journal rows. Every figure comes from the stored
 * posting, so `old` has to be read before its header is rewritten. The payment rows deleted here,
 * `sandid` 0 with one of the two posting codes, are the ones elsewhereOf leaves out of `kept`; the
 * two conditions have to change together.
 */
#include "domain/purchases/reversal.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/parties/elsewhere.h"
#include "domain/parties/suppliercodes.h"
#include "domain/suppliers/supplierbalance.h"

#include <algorithm>

namespace purchases {
namespace {

// Expects `old.rest` below 0. For example, with `rest` -100, a link of 60 to an invoice whose own
// `rest` is -20: that invoice ends at `rest` 40, 20 counts as passed on, 40 has no link, and the
// supplier's balance gets 60.
void takeBackSurplus(SqlDb& db, const StoredPurchase& old, int places)
{
    double remaining = -old.rest;
    // The links are read in full first, because the loop deletes each of them.
    const Rows links = db.readData(QStringLiteral("SELECT id, factb_id, amount FROM tasdidfactbfromfact "
                                                  "WHERE fromfactb_id = ? ORDER BY id"),
                                   {old.id})
                           .value();
    double passedOn = 0;
    for (const Row& link : links) {
        const double amount = money::safeDouble(link.value(QStringLiteral("amount")), 0);
        const qint64 paidId = link.integer(QStringLiteral("factb_id"));
        // An invoice this surplus paid may since have been posted again in
        // cash: what reached it then counted as paid, and the part beyond
        // its total went on as its own surplus (to the supplier's balance or
        // other invoices). Taking the amount back from it lowers that
        // surplus, so the same part comes back from the balance.
        const Rows paid =
            db.readData(QStringLiteral("SELECT rest FROM factb WHERE factb_id = ? AND state = 0"), {paidId}).value();
        // Has to be read before the update below changes it. A paid invoice that is no longer live
        // counts as 0 here, so it passes nothing on.
        const double paidRest = paid.isEmpty() ? 0.0 : money::safeDouble(paid.first().value(QStringLiteral("rest")), 0);
        if (paidRest < 0)
            passedOn += std::min(amount, -paidRest);
        // `paye` and `rest` move by the same amount in opposite directions, so the invoice's total
        // still agrees with them.
        db.updateData(QStringLiteral("UPDATE factb SET paye = ")
                          + sqlfunctions::atShopPlaces(QStringLiteral("paye - ?")) + QStringLiteral(", rest = ")
                          + sqlfunctions::atShopPlaces(QStringLiteral("rest + ?"))
                          + QStringLiteral(" WHERE factb_id = ?"),
                      {amount, amount, paidId})
            .value();
        remaining -= amount;
        db.deleteData(QStringLiteral("DELETE FROM tasdidfactbfromfact WHERE id = ?"), {link.integer(QStringLiteral("id"))})
            .value();
    }
    // Links adding up to more than the surplus would make `remaining` negative; the floor of 0
    // keeps that from reducing what was passed on.
    remaining = money::roundOnDecimalText(places, std::max(0.0, remaining) + passedOn);
    if (remaining > 0 && old.supplierId != 0)
        suppliers::addToBalance(db, old.supplierId, remaining).value();
}

void giveBackDebtSetAgainst(SqlDb& db, const StoredPurchase& old, int places)
{
    // TOTAL over no rows is 0.0 and the query still yields one row, so first() has a row to read.
    const Rows rows = db.readData(QStringLiteral("SELECT TOTAL(amount) AS used FROM tasdidfactb "
                                                 "WHERE factb_id = ? AND sandid = 0 AND byn = ?"),
                                  {old.id, codes::debtSetAgainst})
                          .value();
    const double used = money::roundOnDecimalText(places, rows.first().real(QStringLiteral("used")));
    // The amount is negative because it restores a debt of the supplier to the shop, the opposite
    // direction to a returned surplus.
    if (used > 0 && old.supplierId != 0)
        suppliers::addToBalance(db, old.supplierId, -used).value();
    // Runs after the sum above, which reads these same rows. The rows of the amount paid at
    // posting go too, without touching the balance.
    db.deleteData(QStringLiteral("DELETE FROM tasdidfactb WHERE factb_id = ? AND sandid = 0 AND byn IN (?, ?)"),
                  {old.id, codes::debtSetAgainst, codes::paidAtPosting})
        .value();
}

} // namespace

Status checkfacts(SqlDb& db, const StoredPurchase& old, int places)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        if (old.rest < 0)
            takeBackSurplus(d, old, places);
        giveBackDebtSetAgainst(d, old, places);
        cashbox::removeSource(d, cashbox::Kind::Factb, old.id).value();
    });
}

namespace {

using parties::Elsewhere;

// What reached purchase `id` from elsewhere; its posting paid the rows it
// wrote itself, the debt set against it included.
Result<Elsewhere> elsewhereOf(SqlDb& db, qint64 id)
{
    // `kept` is what others paid: payment rows the posting did not write, plus surpluses of other
    // invoices. `own` is what the posting wrote. With 30 paid at posting, 50 by voucher and 20
    // from another invoice's surplus, `kept` is 70 and `own` 30. The placeholders take the two
    // codes twice, then the id.
    auto rows = db.readData(QStringLiteral("SELECT f.fact_type, f.paye, "
                                           "(SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = f.factb_id "
                                           "AND NOT (sandid = 0 AND byn IN (?, ?))) "
                                           "+ (SELECT TOTAL(amount) FROM tasdidfactbfromfact WHERE factb_id = f.factb_id) "
                                           "AS kept, (SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = f.factb_id "
                                           "AND sandid = 0 AND byn IN (?, ?)) AS own FROM factb f WHERE f.factb_id = ?"),
                            {codes::paidAtPosting, codes::debtSetAgainst, codes::paidAtPosting, codes::debtSetAgainst, id});
    if (!rows)
        return rows.failure();
    // An invoice number with no row is no failure; it gives an empty Elsewhere.
    if (rows.value().isEmpty())
        return Elsewhere{};
    const Row& r = rows.value().first();
    return parties::elsewhereOf(r.real(QStringLiteral("kept")),
                                r.integer(QStringLiteral("fact_type")) == suppliers::codes::creditInvoice,
                                money::safeDouble(r.value(QStringLiteral("paye")), 0), r.real(QStringLiteral("own")));
}

} // namespace

Result<double> paidFromElsewhere(SqlDb& db, const StoredPurchase& old)
{
    auto parts = elsewhereOf(db, old.id);
    if (!parts)
        return parts.failure();
    return parts.value().all;
}

Result<double> keepPaidFromElsewhere(SqlDb& db, const StoredPurchase& old, const QString& date, const QString& time,
                                     int places)
{
    // The reading goes in as a function, so keepElsewhere can run it on the database handle it
    // passes.
    return parties::keepElsewhere(
        db, parties::Party::Supplier, old.id, [&](SqlDb& d) { return elsewhereOf(d, old.id); },
        money::roundOnDecimalText, date, time, places);
}

} // namespace purchases
