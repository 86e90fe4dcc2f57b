#include "domain/reports/statements.h"

#include "base/helpers.h"
#include "base/money.h"
#include "base/pos.h"
#include "data/sqldb.h"
#include "domain/purchases/records.h"
#include "domain/reports/momentorder.h"
#include "domain/reports/reportsql.h"
#include "domain/returns/returnrecords.h"
#include "domain/suppliers/suppliercodes.h"

#include <QDate>

#include <cmath>

namespace reportdata {
namespace {

using reportsql::number;

double cut(double x)
{
    return money::cutTowardZero(pos::decimalplaces, x);
}

// The movements of client ?1 as one read, each select giving: source,
// table order, type, b, money, id, date, time, laho, alih, byn. `dated`
// turns a date column into the period's (or the opening's) condition.
template <typename Dated>
QString clientMovements(Dated dated)
{
    const QString total = number(QStringLiteral("f.total")) + QStringLiteral(" - ") + number(QStringLiteral("f.rimis"));
    return QStringLiteral(
               // Old sales returns kept in the purchase-return table.
               "SELECT 1 AS src, r.rowid AS ord, 'r' AS type, 'aa' AS b, %2 AS money, r.fbr_id AS id, r.date AS date, "
               "r.time AS time, %3 AS laho, 0 AS alih, "
               "'   فاتورة مرتج مبيعات رقم ' || r.fbr_id || ' ف م رقم ' || r.f_id AS byn "
               "FROM fbreturn r WHERE r.momid = ?1 AND r.fact_type = 0 AND %4 "
               "UNION ALL "
               // Live credit and cash sales.
               "SELECT 2, f.rowid, 'f', COALESCE(f.byn, ''), %5, f.fact_id, f.date, f.time, "
               "CASE WHEN f.fact_type = 5 THEN %6 ELSE 0 END, %5, "
               "CASE WHEN f.fact_type = 4 THEN 'ف م اجل رقم ' || f.fact_id || ' : ' || COALESCE(f.byn, '') "
               "ELSE 'فاتورة مبيعات نقدا رقم ' || f.fact_id END "
               "FROM fact f WHERE f.amil_id = ?1 AND f.fact_type IN (4, 5) AND f.state = 0 AND %7 "
               "UNION ALL "
               // Vouchers.
               "SELECT 3, v.rowid, 's', COALESCE(v.byn, ''), %8, v.sand_id, v.date, v.time, "
               "CASE WHEN v.sand_type = 1 THEN %8 ELSE 0 END, CASE WHEN v.sand_type = 2 THEN %8 ELSE 0 END, "
               "CASE WHEN v.sand_type = 1 THEN 'سند ق ر ' || v.sand_id || ' : ' || COALESCE(v.byn, '') "
               "ELSE 'سند ص ر ' || v.sand_id || ' : ' || CASE WHEN v.byn = 'ss' THEN 'سداد من شاشة المبيعات للعميل' "
               "ELSE COALESCE(v.byn, '') END END "
               "FROM sandam v WHERE v.amil_id = ?1 AND %9 "
               "UNION ALL "
               // Payments on live invoices: taken at the sale, or of no
               // voucher (a voucher's own payments show as the voucher).
               "SELECT 4, p.rowid, 'f', 'r[]', %10, p.fact_id, p.date, p.time, %10, "
               "CASE WHEN p.byn = 'ss' THEN 0 ELSE %10 END, "
               "CASE WHEN p.byn = 'ss' THEN 'سداد من شاشة البيع للعميل ف ر ' || p.fact_id "
               "ELSE 'تسديد للعميل فاتورة اجل ر ' || p.fact_id END "
               "FROM tasdidfact p JOIN fact f ON f.fact_id = p.fact_id "
               "WHERE f.amil_id = ?1 AND f.state = 0 AND %11 "
               "AND (p.byn = 'ss' OR NOT EXISTS (SELECT 1 FROM sandam s WHERE s.sand_id = p.sandid)) "
               "UNION ALL "
               // Returns whose money went onto the client's account.
               "SELECT 5, r.rowid, 'f', 'r[]', %12, r.fr_id, r.date, r.time, %12, 0, "
               "'فاتورة مرتج مبيعات ر ' || r.fr_id "
               "FROM freturn r WHERE r.momid = ?1 AND %13 AND %14 "
               "UNION ALL "
               // Year-closing carry-overs.
               "SELECT 6, c.rowid, 'cfy', 'r[]', %15, c.cfy_id, c.date, c.time, "
               "CASE WHEN %15 >= 0 THEN %15 ELSE 0 END, CASE WHEN %15 < 0 THEN -%15 ELSE 0 END, "
               "'رصيد افتتاحي من إقفال السنة المالية  [ ' || CAST(substr(c.date, 1, 4) AS INTEGER) || ' ]' "
               "FROM cfyiftitah c WHERE c.type_cfy = 'amil' AND c.amil_id = ?1 AND %16")
        .arg(number(QStringLiteral("r.total")), number(QStringLiteral("r.retrnmoney")),
             dated(QStringLiteral("r.date")), total, number(QStringLiteral("f.paye")), dated(QStringLiteral("f.date")),
             number(QStringLiteral("v.mlgh")), dated(QStringLiteral("v.date")))
        .arg(number(QStringLiteral("p.amount")), dated(QStringLiteral("p.date")), number(QStringLiteral("r.total")),
             returns::creditedToClientSql(QStringLiteral("r")), dated(QStringLiteral("r.date")),
             number(QStringLiteral("c.amount")), dated(QStringLiteral("c.date")));
}

// The movements of supplier ?1 as one read, each select giving: kind,
// table order, date, time, laho, alih, byn.
template <typename Dated>
QString supplierMovements(Dated dated)
{
    using purchases::codes::paidAtPosting;
    return QStringLiteral(
               // Live credit purchases.
               "SELECT 1 AS kind, f.rowid AS ord, f.date AS date, f.time AS time, %1 AS laho, 0 AS alih, "
               "'فاتورة مشتريات اجل رقم ' || f.factb_id AS byn "
               "FROM factb f WHERE f.moard_id = ?1 AND f.fact_type = 4 AND f.state = 0 AND %2 "
               "UNION ALL "
               // Live cash purchases paid beyond their total.
               "SELECT 2, f.rowid, f.date, f.time, 0, abs(%3), 'وارد من شاشة المشتريات للمورد' "
               "FROM factb f WHERE f.moard_id = ?1 AND f.fact_type = 5 AND f.state = 0 AND %3 < 0 AND %2 "
               "UNION ALL "
               // Vouchers. The refund voucher of a returned invoice counts
               // only what it moves beyond the payments of that invoice
               // that stay on the statement (vouchers, the supplier's debt
               // set against it): what was paid at posting leaves with the
               // invoice.
               "SELECT 3, v.rowid, v.date, v.time, CASE WHEN v.sand_type = 1 THEN %4 ELSE 0 END, "
               "CASE WHEN v.sand_type <> 2 THEN 0 "
               "WHEN v.byn = '%10' THEN max(0, %4 - (SELECT TOTAL(%5) FROM tasdidfactb p "
               "WHERE p.factb_id = v.fid AND p.byn IS NOT '%11')) ELSE %4 END, "
               "CASE WHEN v.sand_type = 1 THEN 'سند ق ر ' || v.sand_id || ' :' || COALESCE(v.byn, '') "
               "ELSE 'سند ص ر ' || v.sand_id || ' : ' || CASE WHEN v.byn = 'ss' THEN 'سداد من شاشة المشتريات للمورد' "
               "ELSE COALESCE(v.byn, '') END END "
               "FROM sandmo v WHERE v.resc_num = ?1 AND %6 "
               "UNION ALL "
               // What was paid on the purchase screen for live invoices.
               "SELECT 4, p.rowid, p.date, p.time, 0, %5, 'سداد من شاشة المشتريات للمورد ف ر ' || p.factb_id "
               "FROM tasdidfactb p JOIN factb f ON f.factb_id = p.factb_id "
               "WHERE f.moard_id = ?1 AND f.state = 0 AND p.byn = '%11' AND %7 "
               "UNION ALL "
               // Goods sent back without an invoice, found on the supplier's
               // index (the unary plus keeps the invoice-number index, where
               // every basket return shares the number 0, out of the choice).
               "SELECT 5, r.rowid, r.date, r.time, 0, %8, 'فاتورة مرتجع مشتريات رقم ' || r.fbr_id "
               "FROM fbreturn r WHERE r.momid = ?1 AND +r.f_id = 0 AND %9 "
               "UNION ALL "
               // Year-closing carry-overs.
               "SELECT 6, c.rowid, c.date, c.time, %12, 0, "
               "'رصيد إفتتاحي من إقفال السنة المالية  [ ' || substr(c.date, 1, 4) || ' ]' "
               "FROM cfyiftitah c WHERE c.type_cfy = 'moard' AND c.amil_id = ?1 AND %13")
        .arg(number(QStringLiteral("f.total")), dated(QStringLiteral("f.date")), number(QStringLiteral("f.rest")),
             number(QStringLiteral("v.mlgh")), number(QStringLiteral("p.amount")), dated(QStringLiteral("v.date")),
             dated(QStringLiteral("p.date")), number(QStringLiteral("r.total")), dated(QStringLiteral("r.date")))
        .arg(suppliers::codes::refundStatement, paidAtPosting, number(QStringLiteral("c.amount")),
             dated(QStringLiteral("c.date")));
}

QString inPeriod(const QString& column)
{
    return column + QStringLiteral(" BETWEEN ?2 AND ?3");
}

QString untilDay(const QString& column)
{
    return column + QStringLiteral(" <= ?2");
}

QString normalDate(const QString& stored)
{
    return pos::padDate(pos::arabicToEnglishNumbers(stored));
}

QString normalTime(const QString& stored)
{
    return pos::padTime(pos::arabicToEnglishNumbers(stored));
}

// The sums of a read of two amounts per row.
Status sumsOf(SqlDb& db, const QString& movements, const QVariantList& args, double& laho, double& alih)
{
    return db.streamData(QStringLiteral("SELECT TOTAL(m.laho), TOTAL(m.alih) FROM (SELECT * FROM (") + movements +
                             QStringLiteral(")) m"),
                         args, [&](const sqliteraw::Cells& c) {
                             laho = c.real(0);
                             alih = c.real(1);
                             return false;
                         });
}

} // namespace

QString dayBefore(const QString& date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return {};
    return d.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

Result<ClientStatement> clientStatement(SqlDb& db, qint64 clientId, const Period& period)
{
    const QString day = dayBefore(period.from);
    if (day.isEmpty())
        return Failure::technical(QStringLiteral("statement from '%1'").arg(period.from));

    ClientStatement out;
    QList<StatementRow> rows;
    const Status read = db.streamData(
        QStringLiteral("SELECT * FROM (") + clientMovements(&inPeriod) + QStringLiteral(") ORDER BY 1, 2"),
        {clientId, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            StatementRow r;
            r.type = c.text(2);
            r.b = c.text(3);
            r.money = c.real(4);
            r.id = c.integer(5);
            r.date = normalDate(c.text(6));
            r.time = normalTime(c.text(7));
            r.laho = c.real(8);
            r.alih = c.real(9);
            r.byn = c.text(10);
            rows.append(std::move(r));
            return true;
        });
    if (!read)
        return read.failure();
    sortRowsByMoment(rows, [](const StatementRow& r) -> const QString& { return r.date; },
                     [](const StatementRow& r) -> const QString& { return r.time; });

    // The balance pass: a running sum of the plain amounts, each row's
    // amounts and balance cut.
    double running = 0;
    double laho = 0;
    double alih = 0;
    for (StatementRow& r : rows) {
        running += r.alih - r.laho;
        laho += r.laho;
        alih += r.alih;
        r.rasdid = cut(running);
        r.laho = cut(r.laho);
        r.alih = cut(r.alih);
    }
    out.period = {cut(laho), cut(alih), cut(running)};

    double openLaho = 0;
    double openAlih = 0;
    const Status opened = sumsOf(db, clientMovements(&untilDay), {clientId, day}, openLaho, openAlih);
    if (!opened)
        return opened.failure();
    out.opening = {cut(openLaho), cut(openAlih), cut(openAlih - openLaho)};

    StatementRow opening;
    opening.type = QStringLiteral("afterdate");
    opening.b = QStringLiteral("afterdate");
    opening.money = openAlih - openLaho;
    opening.date = day;
    opening.time = QStringLiteral("00:00:00");
    opening.laho = out.opening.tlaho;
    opening.alih = out.opening.talih;
    opening.byn = QStringLiteral("حتى تاريخ ") + day;
    out.records.reserve(rows.size() + 1);
    out.records.append(std::move(opening));
    out.records.append(std::move(rows));
    return out;
}

double SupplierStatement::balance() const
{
    double sum = 0;
    for (const SupplierStatementRow& r : rows)
        sum += r.laho - r.alih;
    return sum;
}

Result<SupplierStatement> supplierStatement(SqlDb& db, qint64 supplierId, const Period& period)
{
    const QString day = dayBefore(period.from);
    if (day.isEmpty())
        return Failure::technical(QStringLiteral("statement from '%1'").arg(period.from));

    SupplierStatement out;
    double openLaho = 0;
    double openAlih = 0;
    const Status opened = sumsOf(db, supplierMovements(&untilDay), {supplierId, day}, openLaho, openAlih);
    if (!opened)
        return opened.failure();
    out.openingLaho = cut(openLaho);
    out.openingAlih = cut(openAlih);
    out.rows.append(SupplierStatementRow{day, QStringLiteral("00:00:00"), out.openingLaho, out.openingAlih,
                                         QStringLiteral(" ما قبل تاريخ ") + period.from + QStringLiteral(" ")});

    const Status read = db.streamData(
        QStringLiteral("SELECT * FROM (") + supplierMovements(&inPeriod) + QStringLiteral(") ORDER BY 3, 4, 1, 2"),
        {supplierId, period.from, period.to}, [&](const sqliteraw::Cells& c) {
            out.rows.append(SupplierStatementRow{c.text(2), normalTime(c.text(3)), cut(c.real(4)), cut(c.real(5)),
                                                 c.text(6)});
            return true;
        });
    if (!read)
        return read.failure();
    // Dates as stored: the order of their moments, the opening first.
    sortRowsByMoment(out.rows, [](const SupplierStatementRow& r) -> const QString& { return r.date; },
                     [](const SupplierStatementRow& r) -> const QString& { return r.time; });
    return out;
}

} // namespace reportdata
