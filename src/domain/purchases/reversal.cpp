#include "domain/purchases/reversal.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/suppliers/supplierbalance.h"
#include "domain/suppliers/suppliercodes.h"

namespace purchases {
namespace {

// The payment vouchers of supplier ?1 that paid invoice ?2 and no other
// (bind the invoice again as ?3), on `sandmo` columns.
QString vouchersOfInvoiceAlone()
{
    return suppliers::codes::vouchersPayingInvoice +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tasdidfactb o WHERE o.sandid = sandmo.sand_id AND o.factb_id <> ?)");
}

void takeBackSurplus(SqlDb& db, const StoredPurchase& old, int places)
{
    double remaining = -old.rest;
    const Rows links = db.readData(QStringLiteral("SELECT id, factb_id, amount FROM tasdidfactbfromfact "
                                                  "WHERE fromfactb_id = ? ORDER BY id"),
                                   {old.id})
                           .value();
    for (const Row& link : links) {
        const double amount = money::safeDouble(link.value(QStringLiteral("amount")), 0);
        db.updateData(QStringLiteral("UPDATE factb SET paye = paye - ?, rest = rest + ? WHERE factb_id = ?"),
                      {amount, amount, link.integer(QStringLiteral("factb_id"))})
            .value();
        remaining -= amount;
        db.deleteData(QStringLiteral("DELETE FROM tasdidfactbfromfact WHERE id = ?"), {link.integer(QStringLiteral("id"))})
            .value();
    }
    remaining = money::roundOnDecimalText(places, remaining);
    if (remaining > 0 && old.supplierId != 0)
        suppliers::addToBalance(db, old.supplierId, remaining).value();
}

void giveBackDebtSetAgainst(SqlDb& db, const StoredPurchase& old, int places)
{
    const Rows rows = db.readData(QStringLiteral("SELECT TOTAL(amount) AS used FROM tasdidfactb "
                                                 "WHERE factb_id = ? AND sandid = 0 AND byn = ?"),
                                  {old.id, codes::debtSetAgainst})
                          .value();
    const double used = money::roundOnDecimalText(places, rows.first().real(QStringLiteral("used")));
    if (used > 0 && old.supplierId != 0)
        suppliers::addToBalance(db, old.supplierId, -used).value();
    db.deleteData(QStringLiteral("DELETE FROM tasdidfactb WHERE factb_id = ? AND sandid = 0 AND byn IN (?, ?)"),
                  {old.id, codes::debtSetAgainst, codes::paidAtPosting})
        .value();
}

void deleteVouchersOfInvoice(SqlDb& db, const StoredPurchase& old, int places)
{
    if (old.supplierId == 0)
        return;
    // Each voucher with what its payment rows paid: the rest of its amount
    // lowered the supplier's balance.
    const Rows vouchers =
        db.readData(QStringLiteral("SELECT sand_id, mlgh, (SELECT TOTAL(amount) FROM tasdidfactb p "
                                   "WHERE p.sandid = sandmo.sand_id) AS paid FROM sandmo WHERE ") +
                        vouchersOfInvoiceAlone() + QStringLiteral(" ORDER BY sand_id"),
                    {old.supplierId, old.id, old.id})
            .value();
    for (const Row& v : vouchers) {
        const qint64 sandId = v.integer(QStringLiteral("sand_id"));
        // The whole voucher is undone: the part that lowered the balance too.
        const double toBalance = money::roundOnDecimalText(
            places, money::safeDouble(v.value(QStringLiteral("mlgh")), 0) - v.real(QStringLiteral("paid")));
        if (toBalance != 0)
            suppliers::addToBalance(db, old.supplierId, toBalance).value();
        cashbox::removeSource(db, cashbox::Kind::Sandmo, sandId).value();
        db.deleteData(QStringLiteral("DELETE FROM tasdidfactb WHERE sandid = ?"), {sandId}).value();
        db.deleteData(QStringLiteral("DELETE FROM sandmo WHERE sand_id = ?"), {sandId}).value();
    }
}

} // namespace

Status checkfacts(SqlDb& db, const StoredPurchase& old, int places)
{
    return db.transaction([&](Tx& tx) {
        SqlDb& d = tx.db();
        if (old.rest < 0)
            takeBackSurplus(d, old, places);
        giveBackDebtSetAgainst(d, old, places);
        deleteVouchersOfInvoice(d, old, places);
        cashbox::removeSource(d, cashbox::Kind::Factb, old.id).value();
    });
}

Result<double> paidFromElsewhere(SqlDb& db, const StoredPurchase& old)
{
    auto rows = db.readData(
        QStringLiteral("SELECT (SELECT TOTAL(amount) FROM tasdidfactb WHERE factb_id = ? "
                       "AND NOT (sandid = 0 AND byn IN (?, ?)) "
                       "AND sandid NOT IN (SELECT sand_id FROM sandmo WHERE ") +
            vouchersOfInvoiceAlone() +
            QStringLiteral(")) + (SELECT TOTAL(amount) FROM tasdidfactbfromfact WHERE factb_id = ?) AS kept"),
        {old.id, codes::paidAtPosting, codes::debtSetAgainst, old.supplierId, old.id, old.id, old.id});
    if (!rows)
        return rows.failure();
    return rows.value().first().real(QStringLiteral("kept"));
}

} // namespace purchases
