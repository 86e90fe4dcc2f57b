/*
 * Supplies the pieces a sales return is made of: the live invoice's summary, the amount and way of
 * the refund, and the inserts for header, lines and cash box payment. insertHeader comes first,
 * because insertLine and payOutOfCashBox need the fr_id it gives. No function here opens a
 * transaction itself, so a caller that needs the records to stand or fall together must wrap the
 * calls in one.
 */
#include "domain/returns/returnrecords.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/cashbox/boxmoney.h"

#include <algorithm>

namespace returns {

// Paid 100 with rest -20 gives 80; with rest 30 it gives the full 100, since a positive rest was
// not paid in the first place. Paid 10 with rest -15 gives 0.
double refundOf(double paye, double rest)
{
    // Never below 0: a file whose amounts say otherwise gives nothing back.
    return std::max(0.0, rest < 0 ? paye + rest : paye);
}

RefundMode refundModeOf(bool outOfCashier, bool cashBoxOn)
{
    if (!outOfCashier)
        return RefundMode::ClientAccount;
    return cashBoxOn ? RefundMode::CashBox : RefundMode::None;
}

QString creditedToClientSql(const QString& alias)
{
    const QString column = alias.isEmpty() ? QStringLiteral("refundmode") : alias + QStringLiteral(".refundmode");
    // A plain comparison would drop rows whose mode is NULL; COALESCE turns NULL into 2, so they
    // match, while stored 0 and 1 do not.
    return QStringLiteral("COALESCE(%1, %2) = %2").arg(column).arg(int(RefundMode::ClientAccount));
}

Result<std::optional<InvoiceSummary>> fahss(SqlDb& db, qint64 factId)
{
    auto rows = db.readData(QStringLiteral("SELECT fact_id, rest, total, paye, amil_id, fact_type FROM fact "
                                           "WHERE fact_id = ? AND state = 0"),
                            {factId});
    if (!rows)
        return rows.failure();
    if (rows.value().isEmpty())
        return std::optional<InvoiceSummary>();
    const Row& r = rows.value().first();
    InvoiceSummary s;
    s.factId = r.integer(QStringLiteral("fact_id"));
    s.rest = money::safeDouble(r.value(QStringLiteral("rest")), 0);
    s.total = money::safeDouble(r.value(QStringLiteral("total")), 0);
    s.paye = money::safeDouble(r.value(QStringLiteral("paye")), 0);
    s.amilid = r.integer(QStringLiteral("amil_id"));
    s.type = int(r.integer(QStringLiteral("fact_type")));
    auto name = clientName(db, s.amilid);
    if (!name)
        return name.failure();
    s.amilname = name.value();
    return std::optional<InvoiceSummary>(s);
}

Result<qint64> getreturnid(SqlDb& db)
{
    // MAX over an empty table still yields one row, holding NULL, which reads as 0 and gives 1.
    // Undoing the newest return deletes its header, so the forecast falls back with it.
    auto rows = db.readData(QStringLiteral("SELECT MAX(fr_id) AS largest FROM freturn"));
    if (!rows)
        return rows.failure();
    return rows.value().value(0).integer(QStringLiteral("largest")) + 1;
}

Result<qint64> insertHeader(SqlDb& db, const ReturnHeader& h)
{
    return db.insertData(QStringLiteral("INSERT INTO freturn (f_id, fact_type, total, state, momid, momname, date, "
                                        "time, refundmode, creditback) VALUES (?, 0, ?, 0, ?, ?, ?, ?, ?, ?)"),
                         {h.fId, h.total, h.momid, h.momname, h.date, h.time, int(h.mode), h.creditBack});
}

Status insertLine(SqlDb& db, qint64 frId, const ReturnLine& l)
{
    // Cutting instead of rounding stores 0.6666 as 0.666. restoreLines applies the same cut when
    // it takes the goods out of stock again.
    auto done = db.insertData(QStringLiteral("INSERT INTO retprod2 (fr_id, type, product_id, product_name, "
                                             "product_cost, cost_total, product_quantity) VALUES (?, 0, ?, ?, ?, ?, ?)"),
                              {frId, l.productId, l.productName, l.unitPrice, l.lineTotal,
                               money::cutTowardZero(3, l.quantity)});
    if (!done)
        return done.failure();
    return {};
}

Status payOutOfCashBox(SqlDb& db, qint64 frId, double amount, const QString& date, const QString& time,
                       const QString& note, int places)
{
    // The return's number goes into the journal row because refundOfRecords looks up "refact" rows
    // by it when no mode is stored.
    auto posted =
        cashbox::post(db, {cashbox::Kind::Refact, cashbox::Direction::Out, amount, date, time, note, frId}, places);
    if (!posted)
        return posted.failure();
    return {};
}

Result<QString> clientName(SqlDb& db, qint64 clientId)
{
    if (clientId == 0)
        return QString();
    auto rows = db.readData(QStringLiteral("SELECT amil_name FROM amil WHERE amil_num = ?"), {clientId});
    if (!rows)
        return rows.failure();
    return rows.value().value(0).text(QStringLiteral("amil_name"));
}

} // namespace returns
