/*
 * Finds one stored voucher together with its party's name and current balance. The party picks the
 * table and column names, a single query joins voucher and party, and a second step computes the
 * balance for the party id that query returned. A missing voucher is an empty optional, while a
 * failed read in either step is a failure of the whole call.
 */
#include "domain/parties/voucherreprint.h"

#include "base/helpers.h"
#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/suppliercodes.h"
#include "domain/parties/voucherdebt.h"

namespace voucherreprint {
namespace {

// Where each party keeps its vouchers and its record.
struct Tables {
    QString vouchers;
    QString partyColumn;
    QString party;
    QString partyKey;
    QString name;
};

const Tables& voucherTablesOf(Party party)
{
    static const Tables client{QStringLiteral("sandam"), QStringLiteral("amil_id"), QStringLiteral("amil"),
                               QStringLiteral("amil_num"), QStringLiteral("amil_name")};
    static const Tables supplier{QStringLiteral("sandmo"), QStringLiteral("resc_num"), QStringLiteral("resc"),
                                 QStringLiteral("resc_num"), QStringLiteral("resc_name")};
    return party == Party::Client ? client : supplier;
}

// The supplier's open credit invoices minus its balance.
Result<double> supplierDebt(SqlDb& db, qint64 supplierId)
{
    // TOTAL gives 0 when no invoice matches, where SUM would give NULL and turn the whole
    // difference into NULL. COALESCE does the same for a supplier without a row or without a
    // rasrec. The outer SELECT has no FROM, so a successful read gives exactly one row.
    auto rows = db.readData(QStringLiteral("SELECT (SELECT TOTAL(rest) FROM factb WHERE moard_id = ? AND ")
                                + suppliers::codes::openCreditInvoice()
                                + QStringLiteral(") - COALESCE((SELECT rasrec FROM resc WHERE resc_num = ?), 0) AS debt"),
                            {supplierId, supplierId});
    if (!rows)
        return rows.failure();
    return money::safeDouble(rows.value().first().value(QStringLiteral("debt")), 0);
}

} // namespace

std::optional<qint64> wholeNumber(const QString& text)
{
    // The digits are converted first because toLongLong reads numbers in the C locale.
    const QString t = pos::arabicToEnglishNumbers(text).trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok, 10);
    // Empty text, stray characters and a number beyond 64 bits all leave ok false, so none of them
    // can pass as 0.
    if (!ok)
        return std::nullopt;
    return n;
}

Result<std::optional<StoredVoucher>> find(SqlDb& db, Party party, Kind kind, qint64 number)
{
    const Tables& t = voucherTablesOf(party);
    // The table and column names are this file's own, never typed text.
    auto rows = db.readData(QStringLiteral("SELECT v.sand_id, v.date, v.time, v.mlgh, v.byn, v.%1 AS party_id, "
                                           "p.%2 AS name FROM %3 v JOIN %4 p ON p.%5 = v.%1 "
                                           "WHERE v.sand_id = ? AND v.sand_type = ? LIMIT 1")
                                .arg(t.partyColumn, t.name, t.vouchers, t.party, t.partyKey),
                            {number, int(kind)});
    if (!rows)
        return rows.failure();
    // The inner join drops a voucher whose party row is gone, so that case also arrives here as an
    // empty result.
    if (rows.value().isEmpty())
        return std::optional<StoredVoucher>();
    const Row& r = rows.value().first();
    StoredVoucher v;
    v.party = party;
    v.kind = kind;
    v.number = r.integer(QStringLiteral("sand_id"));
    v.date = r.text(QStringLiteral("date"));
    // A time written without its leading zeros prints with them.
    v.time = r.text(QStringLiteral("time"));
    // An empty time stays empty and is not padded.
    if (!v.time.isEmpty())
        v.time = pos::padTime(pos::arabicToEnglishNumbers(v.time));
    v.amount = money::safeDouble(r.value(QStringLiteral("mlgh")), 0);
    v.statement = r.text(QStringLiteral("byn"));
    v.partyId = r.integer(QStringLiteral("party_id"));
    v.name = r.text(QStringLiteral("name"));
    // The debt is computed from the current invoices and balance, so it can differ from the figure
    // of the day the voucher was written.
    auto balance = party == Party::Client ? clients::voucherDebt(db, v.partyId) : supplierDebt(db, v.partyId);
    if (!balance)
        return balance.failure();
    v.balance = balance.value();
    return std::optional<StoredVoucher>(v);
}

} // namespace voucherreprint
