#include "domain/suppliers/supplierinvoices.h"

#include "base/helpers.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/suppliers/suppliercodes.h"

namespace suppliers {
namespace {

const QString openColumns = QStringLiteral("factb_id, time, date, total, paye, rest");

Result<Rows> openInvoices(SqlDb& db, qint64 supplierId, const QString& digits)
{
    QString sql = QStringLiteral("SELECT %1 FROM factb WHERE moard_id = ? AND %2")
                      .arg(openColumns, codes::openCreditInvoice());
    QVariantList args{supplierId};
    if (!digits.isEmpty()) {
        sql += QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("CAST(factb_id AS TEXT)"));
        args << likepattern::anywhere(digits);
    }
    return db.readData(sql + QStringLiteral(" ORDER BY factb_id"), args);
}

} // namespace

Result<Settlement> settlement(SqlDb& db, qint64 supplierId, const QString& search)
{
    Settlement out;
    auto rows = openInvoices(db, supplierId, pos::arabicToEnglishNumbers(search).trimmed());
    if (!rows)
        return rows.failure();
    out.invoices = rows.value();
    auto sums = db.readData(QStringLiteral("SELECT TOTAL(rest) AS live, TOTAL(CASE WHEN rest > 0 THEN rest END) AS open "
                                           "FROM factb WHERE moard_id = ? AND ")
                                + codes::liveCreditInvoice(),
                            {supplierId});
    if (!sums)
        return sums.failure();
    out.totalDin = sums.value().first().real(QStringLiteral("live"));
    out.openDebt = sums.value().first().real(QStringLiteral("open"));
    return out;
}

Result<InvoiceSummary> invoiceSummary(SqlDb& db, qint64 supplierId)
{
    auto rows = openInvoices(db, supplierId, {});
    if (!rows)
        return rows.failure();
    InvoiceSummary out;
    out.invoices = rows.value();
    for (const Row& r : out.invoices) {
        out.total += r.real(QStringLiteral("total"));
        out.paye += r.real(QStringLiteral("paye"));
        out.rest += r.real(QStringLiteral("rest"));
    }
    return out;
}

Result<InvoiceDetails> invoiceDetails(SqlDb& db, qint64 supplierId)
{
    auto invoices = db.readData(QStringLiteral("SELECT factb_id, total, rest, paye, rimis, tax FROM factb "
                                               "WHERE moard_id = ? AND ")
                                    + codes::openCreditInvoice() + QStringLiteral(" ORDER BY factb_id"),
                                {supplierId});
    if (!invoices)
        return invoices.failure();
    auto lines = db.readData(QStringLiteral("SELECT l.* FROM buyprod l JOIN factb f ON f.factb_id = l.factb_id "
                                            "WHERE f.moard_id = ? AND ")
                                 + codes::openCreditInvoice(QStringLiteral("f"))
                                 + QStringLiteral(" ORDER BY l.factb_id, l.rowid"),
                             {supplierId});
    if (!lines)
        return lines.failure();

    InvoiceDetails out;
    const Rows& all = lines.value();
    qsizetype next = 0;
    for (const Row& invoice : invoices.value()) {
        const qint64 id = invoice.integer(QStringLiteral("factb_id"));
        Rows own;
        double quantity = 0;
        while (next < all.size() && all[next].integer(QStringLiteral("factb_id")) == id) {
            quantity += all[next].real(QStringLiteral("product_quantity"));
            own.append(all[next]);
            ++next;
        }
        if (own.isEmpty())
            continue;
        out.lineLists.append(own);
        out.totals.append(Row::of({{QStringLiteral("idf"), id},
                                   {QStringLiteral("tq"), quantity},
                                   {QStringLiteral("tf"), invoice.value(QStringLiteral("total"))},
                                   {QStringLiteral("tr"), invoice.value(QStringLiteral("rest"))},
                                   {QStringLiteral("tp"), invoice.value(QStringLiteral("paye"))},
                                   {QStringLiteral("rms"), invoice.value(QStringLiteral("rimis"))},
                                   {QStringLiteral("tax"), invoice.value(QStringLiteral("tax"))}}));
    }
    return out;
}

} // namespace suppliers
