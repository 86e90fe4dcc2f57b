/*
 * Reads a party's open credit invoices for settling. The condition built by openCredit is shared
 * by the list, the reports' read of lines and the check before a payment, so the three agree on
 * what counts as open. settleReports walks two reads, both sorted by invoice number, side by side
 * and so needs no query per invoice. restToPay only reads and checks; the payment itself is left
 * to its caller.
 */
#include "domain/parties/openinvoices.h"

#include "base/money.h"
#include "data/likepattern.h"
#include "data/sqldb.h"
#include "domain/parties/partytables.h"

namespace parties {
namespace {

// The party's open credit invoices, on the bound party number; `alias`
// names the invoice table in a join.
QString openCredit(const InvoiceTables& t, const QString& alias = {})
{
    // The text holds one placeholder, so each caller binds the party number at the place where
    // this condition stands among its other arguments.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1%2 = ? AND %1fact_type = 4 AND %1rest > 0 AND %1state = 0").arg(p, t.party);
}

} // namespace

Result<Rows> openCreditInvoices(SqlDb& db, const SettleReads& side, qint64 partyId, const InvoiceSearch& search)
{
    const InvoiceTables& t = tablesOf(side.party);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(side.columns, t.invoices) + openCredit(t);
    // The party number comes first because its placeholder does; each filter below adds its text
    // and its value together to keep the two in step. When both filters are given, an invoice must
    // satisfy both.
    QVariantList args{partyId};
    if (search.number != 0) {
        sql += QStringLiteral(" AND %1 = ?").arg(t.id);
        args << search.number;
    }
    if (!search.digits.isEmpty()) {
        sql += QStringLiteral(" AND ") + likepattern::contains(QStringLiteral("CAST(%1 AS TEXT)").arg(t.id));
        args << likepattern::anywhere(search.digits);
    }
    return db.readData(sql + QStringLiteral(" ORDER BY %1").arg(t.id), args);
}

Result<SettleReports> settleReports(SqlDb& db, const SettleReads& side, qint64 partyId)
{
    auto invoices = openCreditInvoices(db, side, partyId);
    if (!invoices)
        return invoices.failure();
    const InvoiceTables& t = tablesOf(side.party);
    // Every line of every open invoice in one read, in invoice order.
    auto lines = db.readData(QStringLiteral("SELECT l.* FROM %1 l JOIN %2 f ON f.%3 = l.%3 WHERE %4 "
                                            "ORDER BY l.%3, l.rowid")
                                 .arg(t.lines, t.invoices, t.id, openCredit(t, QStringLiteral("f"))),
                             {partyId});
    if (!lines)
        return lines.failure();

    SettleReports out;
    out.invoices = invoices.value();
    const Rows& all = lines.value();
    // Both reads ascend by invoice number, so `next` only moves forward. With invoices 5 and 8 and
    // lines of 5, 5, 6 and 8, invoice 5 takes two lines, the line of 6 is skipped and 8 takes the
    // last.
    qsizetype next = 0;
    for (const Row& invoice : out.invoices) {
        // The sums are taken before the test for lines, so an invoice left out of the detailed
        // report still counts in them.
        out.totalSum += money::safeDouble(invoice.value(QStringLiteral("total")), 0);
        out.paidSum += money::safeDouble(invoice.value(QStringLiteral("paye")), 0);
        out.restSum += money::safeDouble(invoice.value(QStringLiteral("rest")), 0);

        const qint64 id = invoice.integer(t.id);
        // Lines of an invoice opened since the first read are not its own.
        while (next < all.size() && all[next].integer(t.id) < id)
            ++next;
        Rows own;
        double quantity = 0;
        while (next < all.size() && all[next].integer(t.id) == id) {
            quantity += money::safeDouble(all[next].value(QStringLiteral("product_quantity")), 0);
            own.append(all[next]);
            ++next;
        }
        if (own.isEmpty() && !side.detailsKeepInvoicesWithoutLines)
            continue;
        // Both lists grow together, after the `continue`, which keeps an invoice's figures and
        // lines at the same position.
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

Result<double> restToPay(SqlDb& db, Party party, qint64 partyId, qint64 invoiceId, double amount, int places)
{
    const InvoiceTables& t = tablesOf(party);
    // The invoice number is bound before the party, as the placeholders stand. An invoice that is
    // paid off, not on credit or of another party gives no row, and all of these end in the same
    // refusal.
    auto invoice = db.readData(QStringLiteral("SELECT rest FROM %1 WHERE %2 = ? AND ").arg(t.invoices, t.id)
                                   + openCredit(t),
                               {invoiceId, partyId});
    if (!invoice)
        return invoice.failure();
    const QString what = party == Party::Client ? QStringLiteral("sale") : QStringLiteral("purchase");
    if (invoice.value().isEmpty())
        return Failure::ofKey(QStringLiteral("invoiceNotOpen"), QStringLiteral("%1 %2").arg(what).arg(invoiceId));
    const double rest = money::safeDouble(invoice.value().first().value(QStringLiteral("rest")), 0);
    // The comparison is made at the shop's decimals: with 2 places, a rest of 99.999 accepts 100,
    // since -0.001 rounds to 0, but refuses 100.01.
    if (money::roundOnDecimalText(places, rest - amount) < 0)
        return Failure::ofKey(QStringLiteral("InvalidAmountEntered"),
                              QStringLiteral("pay-one %1 above the rest %2").arg(amount).arg(rest));
    return rest;
}

} // namespace parties
