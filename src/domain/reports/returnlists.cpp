/*
 * Builds the sheets of returned and of cancelled sales invoices, each from one SQL read that
 * yields a row per line with its header's columns repeated. Both queries select the same thirteen
 * columns in the same order, because both hand their rows to `sheetsOf` with the same `stampOf`.
 * The ordering by document number, then line rowid, keeps a document's lines together.
 */
#include "domain/reports/returnlists.h"

#include "data/sqldb.h"
#include "domain/reports/reportsql.h"
#include "domain/sales/salecodes.h"

namespace reportdata {
namespace {

// The name of a party id: empty for 0 or none, the stored name, or the
// `gone` when its row is gone. `p` is the joined `amil` row.
QString clientName(const QString& id, const QString& gone)
{
    // The 0 test comes first: an id of 0 normally joins no `amil` row either and would otherwise
    // print `gone`. That text is pasted between SQL quotes, so it must hold no single quote.
    return QStringLiteral("CASE WHEN COALESCE(%1, 0) = 0 THEN '' WHEN p.amil_num IS NULL THEN '%2' "
                          "ELSE COALESCE(p.amil_name, '') END")
        .arg(id, gone);
}

QString lineName()
{
    // The name is the line's own even when the product exists; only the unit is the product's:
    // "Tea" with unit "kg" gives "Tea[kg]".
    return QStringLiteral("CASE WHEN pr.product_id IS NULL THEN COALESCE(l.product_name, '') ELSE %1 END")
        .arg(reportsql::nameWithUnit(QStringLiteral("l.product_name"), QStringLiteral("pr.price_unit")));
}

// The date and time a return's document prints, after the lines' columns.
void stampOf(InvoiceSheet& s, const sqliteraw::Cells& c)
{
    // Counted from 0, these are the last two columns of both queries; a column added before them
    // shifts both.
    s.day = c.text(11);
    s.time = c.text(12);
}

} // namespace

Result<QList<InvoiceSheet>> returnedSalesInvoices(SqlDb& db, const Period& period)
{
    // The four zeros fill the places where the cancelled invoices' query has `rest`, `paye`,
    // `rimis` and `tax`.
    const QString sql =
        QStringLiteral("SELECT r.fr_id, %1, r.total, 0, 0, 0, 0, %2, "
                       "l.product_cost, l.product_quantity, l.cost_total, r.date, r.time "
                       "FROM freturn r JOIN retprod2 l ON l.fr_id = r.fr_id AND l.type = 0 "
                       "LEFT JOIN amil p ON p.amil_num = r.momid "
                       "LEFT JOIN products2 pr ON pr.product_id = l.product_id "
                       "WHERE r.date BETWEEN ? AND ? AND r.state = 0 AND r.fact_type = 0 "
                       "ORDER BY r.fr_id, l.rowid")
            .arg(clientName(QStringLiteral("r.momid"), reportsql::unknownName), lineName());
    return sheetsOf(db, sql, {period.from, period.to}, true, stampOf);
}

Result<QList<InvoiceSheet>> cancelledSalesInvoices(SqlDb& db, const Period& period)
{
    const QString sql =
        QStringLiteral("SELECT f.fact_id, %1, f.total, f.rest, f.paye, f.rimis, f.tax, %2, "
                       "l.product_price, l.product_quantity, l.price_total, f.date, f.time "
                       "FROM fact f JOIN canceldsla l ON l.fact_id = f.fact_id "
                       "LEFT JOIN amil p ON p.amil_num = f.amil_id "
                       "LEFT JOIN products2 pr ON pr.product_id = l.product_id "
                       "WHERE f.date BETWEEN ? AND ? AND f.state = ? "
                       "ORDER BY f.fact_id, l.rowid")
            .arg(clientName(QStringLiteral("f.amil_id"), QString()), lineName());
    // The values bind by position, so the state stays third, after the two dates.
    return sheetsOf(db, sql, {period.from, period.to, sales::codes::cancelled}, true, stampOf);
}

} // namespace reportdata
