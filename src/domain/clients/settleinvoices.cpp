#include "domain/clients/settleinvoices.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "domain/parties/voucherreprint.h"

namespace clients {
namespace {

// A client's open credit invoices, on the bound client number.
const QString openCredit = QStringLiteral("amil_id = ? AND fact_type = 4 AND rest > 0 AND state = 0");

} // namespace

qint64 invoiceSearchId(const QString& text)
{
    return voucherreprint::wholeNumber(text).value_or(0);
}

Result<Rows> fat(SqlDb& db, qint64 clientId, qint64 searchId)
{
    QString sql = QStringLiteral("SELECT * FROM fact WHERE ") + openCredit;
    QVariantList args{clientId};
    if (searchId != 0) {
        sql += QStringLiteral(" AND fact_id = ?");
        args << searchId;
    }
    return db.readData(sql + QStringLiteral(" ORDER BY fact_id"), args);
}

Result<SettleReports> settleReports(SqlDb& db, qint64 clientId)
{
    auto invoices = fat(db, clientId);
    if (!invoices)
        return invoices.failure();
    // Every line of every open invoice in one read, in invoice order.
    auto lines = db.readData(QStringLiteral("SELECT l.* FROM saledprod l JOIN fact f ON f.fact_id = l.fact_id "
                                            "WHERE f.amil_id = ? AND f.fact_type = 4 AND f.rest > 0 AND f.state = 0 "
                                            "ORDER BY l.fact_id, l.rowid"),
                             {clientId});
    if (!lines)
        return lines.failure();

    SettleReports out;
    out.invoices = invoices.value();
    const Rows& all = lines.value();
    qsizetype next = 0;
    for (const Row& invoice : out.invoices) {
        out.totalSum += money::safeDouble(invoice.value(QStringLiteral("total")), 0);
        out.paidSum += money::safeDouble(invoice.value(QStringLiteral("paye")), 0);
        out.restSum += money::safeDouble(invoice.value(QStringLiteral("rest")), 0);

        const qint64 id = invoice.integer(QStringLiteral("fact_id"));
        // Lines of an invoice opened since the first read are not its own.
        while (next < all.size() && all[next].integer(QStringLiteral("fact_id")) < id)
            ++next;
        Rows own;
        double quantity = 0;
        while (next < all.size() && all[next].integer(QStringLiteral("fact_id")) == id) {
            quantity += money::safeDouble(all[next].value(QStringLiteral("product_quantity")), 0);
            own.append(all[next]);
            ++next;
        }
        out.lineLists.append(own);
        out.figures.append(Row::of({{QStringLiteral("idf"), id},
                                    {QStringLiteral("tq"), quantity},
                                    {QStringLiteral("tf"), invoice.value(QStringLiteral("total"))},
                                    {QStringLiteral("tr"), invoice.value(QStringLiteral("rest"))},
                                    {QStringLiteral("tp"), invoice.value(QStringLiteral("paye"))},
                                    {QStringLiteral("rms"), invoice.value(QStringLiteral("rimis"))},
                                    {QStringLiteral("tax"), invoice.value(QStringLiteral("tax"))}}));
    }
    return out;
}

} // namespace clients
