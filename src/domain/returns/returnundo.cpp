/*
 * Reverses the return of a whole invoice. findReturn looks the return up beforehand; undoReturn
 * reads it again inside a transaction, and both go through readLive, which also settles which way
 * the money went. The undo first flips the invoice back to live, then reverses the refund,
 * corrects the client's balance and restores lines and stock. The return's own rows are deleted
 * last, because restoreLines still reads them.
 */
#include "domain/returns/returnundo.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/catalogue/stockchange.h"
#include "domain/cashbox/boxmoney.h"
#include "domain/cashbox/journal.h"
#include "domain/clients/balanceoperation.h"
#include "domain/clients/clientbalance.h"
#include "domain/returns/returnrecords.h"

#include <algorithm>

namespace returns {
namespace {

// Both states must hold: the return live (0) and its invoice returned (1). The client comes from
// the invoice, not from the return's momid. `%1` takes an optional condition on fr_id; without it
// the lowest fr_id wins.
const QString liveReturnSql = QStringLiteral(
    "SELECT r.fr_id, r.total, r.refundmode, r.creditback, f.amil_id FROM freturn r JOIN fact f ON f.fact_id = r.f_id "
    "WHERE r.f_id = ? AND r.state = 0 AND f.state = 1 %1 ORDER BY r.fr_id LIMIT 1");

// The newest refund voucher of an invoice (an old file may hold more than
// one for an invoice returned, undone and returned again).
const QString refundVoucherSql = QStringLiteral(
    "SELECT MAX(sand_id) AS sand_id FROM sandam WHERE fid = ? AND byn = ? AND sand_type = ?");

// The number of that voucher, 0 when there is none.
Result<qint64> newestRefundVoucher(SqlDb& db, qint64 factId)
{
    auto rows = db.readData(refundVoucherSql, {factId, refundVoucherNote, int(clients::VoucherType::Payment)});
    if (!rows)
        return rows.failure();
    return rows.value().value(0).integer(QStringLiteral("sand_id"));
}

// No live return of the invoice found: undone meanwhile, or on a page of
// the returns or the invoices that no longer reads.
Failure notFound(SqlDb& db, qint64 factId)
{
    return db.notFoundIn({QStringLiteral("freturn"), QStringLiteral("fact")},
                         Failure::ofKey(QStringLiteral("Returnedfact"), QStringLiteral("no live return of invoice %1").arg(factId)));
}

// With frId 0 this takes the invoice's first live return. With a number it accepts that return
// alone, so an undo cannot hit a different return posted after the lookup.
Result<std::optional<LiveReturn>> readLive(SqlDb& db, qint64 factId, qint64 frId)
{
    if (factId <= 0)
        return std::optional<LiveReturn>();
    const QString sql = liveReturnSql.arg(frId != 0 ? QStringLiteral("AND r.fr_id = ?") : QString());
    QVariantList args{factId};
    // Must follow the same test as the condition above, or the count of placeholders and arguments
    // would differ.
    if (frId != 0)
        args << frId;
    auto rows = db.readData(sql, args);
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<LiveReturn>();
    const Row& r = rows.value().first();
    LiveReturn out;
    out.factId = factId;
    out.frId = r.integer(QStringLiteral("fr_id"));
    out.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
    out.creditBack = money::safeDouble(r.value(QStringLiteral("creditback")), 0);
    out.clientId = r.integer(QStringLiteral("amil_id"));
    if (r.isNull(QStringLiteral("refundmode"))) {
        auto way = refundOfRecords(db, factId, out.frId);
        if (!way)
            return way.failure();
        out.way = way.value();
    } else {
        const qint64 stored = r.integer(QStringLiteral("refundmode"));
        // A stored value outside the known modes falls to None, so the undo moves no refund money
        // for it.
        out.way = stored == int(RefundMode::CashBox)         ? RefundMode::CashBox
                  : stored == int(RefundMode::ClientAccount) ? RefundMode::ClientAccount
                                                             : RefundMode::None;
    }
    return std::optional<LiveReturn>(out);
}

void takeOffClient(SqlDb& db, const LiveReturn& r)
{
    // A negative credit takes the refund off again: after a return of 80, a balance of 50 becomes
    // -30. This happens even when no voucher is found to delete.
    clients::creditBalance(db, r.clientId, -r.total).value();
    const qint64 voucher = newestRefundVoucher(db, r.factId).value();
    if (voucher != 0)
        db.deleteData(QStringLiteral("DELETE FROM sandam WHERE sand_id = ?"), {voucher}).value();
}

void restoreLines(SqlDb& db, const LiveReturn& r)
{
    // Reading in rowid order puts the lines back on the invoice in the order the return stored
    // them.
    const Rows lines = db.readData(QStringLiteral("SELECT product_id, product_name, product_cost, cost_total, "
                                                  "product_quantity FROM retprod2 WHERE fr_id = ? ORDER BY rowid"),
                                   {r.frId})
                           .value();
    for (const Row& l : lines) {
        const qint64 productId = l.integer(QStringLiteral("product_id"));
        const double quantity =
            money::cutTowardZero(3, money::safeDouble(l.value(QStringLiteral("product_quantity")), 0));
        // Restocking a negative quantity takes goods out: a line of 3 changes the stock by -3. The
        // same cut quantity goes into the sale line, so stock and invoice agree.
        catalogue::restock(db, productId, -quantity).value();
        db.insertData(QStringLiteral("INSERT INTO saledprod (tab_id, fact_id, product_id, product_name, product_price, "
                                     "price_total, product_quantity, product_tax, rimis) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                      {r.factId, r.factId, productId, l.text(QStringLiteral("product_name")),
                       money::safeDouble(l.value(QStringLiteral("product_cost")), 0),
                       money::safeDouble(l.value(QStringLiteral("cost_total")), 0), quantity})
            .value();
    }
}

} // namespace

Result<RefundMode> refundOfRecords(SqlDb& db, qint64 factId, qint64 frId)
{
    // The journal is asked first because its row names this very return; the voucher is tied only
    // to the invoice and is the weaker evidence.
    auto journal = cashbox::netOf(db, cashbox::Kind::Refact, frId);
    if (!journal)
        return journal.failure();
    if (journal.value().rows > 0)
        return RefundMode::CashBox;
    auto voucher = newestRefundVoucher(db, factId);
    if (!voucher)
        return voucher.failure();
    if (voucher.value() != 0)
        return RefundMode::ClientAccount;
    return RefundMode::None;
}

// Characters other than ASCII digits are skipped, so "No. 00042" gives 42 and "12-3" gives 123.
// Text without digits fails the conversion, as does a number beyond 64 bits. "000" gives 0, which
// readLive answers with none.
std::optional<qint64> invoiceNumberOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

Result<std::optional<LiveReturn>> findReturn(SqlDb& db, qint64 factId)
{
    return readLive(db, factId, 0);
}

Result<UndoDone> undoReturn(SqlDb& db, const UndoInput& in)
{
    return db.transaction([&](Tx& tx) -> Result<UndoDone> {
        SqlDb& d = tx.db();
        const std::optional<LiveReturn> found = readLive(d, in.factId, in.frId).value();
        if (!found)
            return notFound(d, in.factId);
        const LiveReturn& r = *found;
        // The state is tested within the UPDATE itself, so the changed-row count tells whether
        // this undo is the one that reopened the invoice. Any count but 1 refuses before money or
        // stock is touched.
        if (d.updateData(QStringLiteral("UPDATE fact SET state = 0 WHERE fact_id = ? AND state = 1"), {in.factId})
                .value()
            != 1)
            return notFound(d, in.factId);

        switch (r.way) {
        case RefundMode::CashBox:
            // The "refact" row stays in the journal; this opposite row with the same return number
            // balances it, 80 out against 80 in.
            cashbox::post(d, {cashbox::Kind::Rerefact, cashbox::Direction::In, r.total, in.date, in.time, in.note,
                              r.frId},
                          in.places)
                .value();
            break;
        case RefundMode::ClientAccount:
            takeOffClient(d, r);
            break;
        case RefundMode::None:
            break;
        }
        // The client's balance the sale had used, given back by the return,
        // is used by the invoice again.
        if (r.creditBack > 0 && r.clientId != 0)
            clients::creditBalance(d, r.clientId, -r.creditBack).value();
        // What another invoice's surplus had paid of this one and has gone
        // back since (that invoice was cancelled or posted again while this
        // one stood returned) was then taken from the client's balance, and
        // the invoice owes it again now: the balance gets it back, so that
        // it is not owed twice.
        const Row now = d.readData(QStringLiteral("SELECT paye, rest FROM fact WHERE fact_id = ?"), {in.factId})
                            .value()
                            .value(0);
        // Example: the return gave 100, but the invoice now holds paye 70 and rest 0, so since is
        // 30 and the balance gets 30 back. The min keeps since from going below 0 should the
        // invoice now hold more than the return gave.
        const double since = r.total - std::min(r.total, refundOf(money::safeDouble(now.value(QStringLiteral("paye")), 0),
                                                                  money::safeDouble(now.value(QStringLiteral("rest")), 0)));
        if (since > 0 && r.clientId != 0)
            clients::creditBalance(d, r.clientId, since).value();
        // Must run before retprod2 is emptied below, since the sale lines are rebuilt from it.
        restoreLines(d, r);
        if (d.deleteData(QStringLiteral("DELETE FROM freturn WHERE fr_id = ?"), {r.frId}).value() != 1)
            return notFound(d, in.factId);
        // The count is not checked, unlike the header's: a return may have no lines.
        d.deleteData(QStringLiteral("DELETE FROM retprod2 WHERE fr_id = ?"), {r.frId}).value();
        // The amount reported is the return's total, without the creditBack and since corrections
        // to the balance.
        return UndoDone{r.total, r.way};
    });
}

} // namespace returns
