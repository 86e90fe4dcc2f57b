/*
 * Spreads an amount over a client's open invoices and offers the credit for what is left.
 * spreadOverOpenInvoices walks the invoices by ascending number in one transaction, lowering each
 * rest, recording the payment and carrying the remainder on until it is used up. It does not touch
 * the client's balance: the caller gets the remainder in `left` and has to place it, for which
 * creditBalance can serve.
 */
#include "domain/clients/openinvoicespread.h"

#include "base/money.h"
#include "data/sqldb.h"

#include <cmath>

namespace clients {
namespace {

QString openInvoicesSql(SpreadScope scope)
{
    // The excluded number is always bound, so 0 serves as "leave none out" as long as no invoice
    // is numbered 0.
    QString sql = QStringLiteral("SELECT fact_id, rest FROM fact WHERE amil_id = ? AND fact_id <> ? "
                                 "AND rest > 0 AND state = 0");
    if (scope == SpreadScope::CreditOnly)
        sql += QStringLiteral(" AND fact_type = 4");
    // The order decides who is paid first: lower invoice numbers are settled before higher ones
    // see any money.
    return sql + QStringLiteral(" ORDER BY fact_id");
}

void recordPayment(SqlDb& db, const Spread& s, qint64 factId, double amount)
{
    // `linkId` is a voucher number in the first case and an invoice number in the second, so it
    // must match `link`. With None the invoice still changes but no payment row is written.
    switch (s.link) {
    case SpreadLink::Voucher:
        db.insertData(QStringLiteral("INSERT INTO tasdidfact (fact_id, date, time, amount, sandid, byn) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {factId, s.date, s.time, amount, s.linkId, s.byn})
            .value();
        break;
    case SpreadLink::SourceInvoice:
        db.insertData(QStringLiteral("INSERT INTO tasdidfactfromfact (fact_id, fromfact_id, date, time, amount) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {factId, s.linkId, s.date, s.time, amount})
            .value();
        break;
    case SpreadLink::None:
        break;
    }
}

} // namespace

Result<SpreadOutcome> spreadOverOpenInvoices(SqlDb& db, const Spread& s)
{
    return db.transaction([&](Tx& tx) -> Result<SpreadOutcome> {
        SqlDb& d = tx.db();
        SpreadOutcome out;
        // An amount that is zero, negative, infinite or not a number changes no invoice and
        // returns the outcome untouched.
        if (!std::isfinite(s.amount) || !(s.amount > 0))
            return out;
        double left = s.amount;
        const Rows open = d.readData(openInvoicesSql(s.scope), {s.clientId, s.skipInvoice}).value();
        for (const Row& invoice : open) {
            const qint64 factId = invoice.integer(QStringLiteral("fact_id"));
            const double owed = money::safeDouble(invoice.value(QStringLiteral("rest")), 0);
            // Spreading 500 over rests of 300 and 400: the first leaves 200 and is settled, the
            // second would leave -200, so it takes just the 200 and stays open with 200.
            const double after = left - owed;
            const double atPlaces = money::roundHalfAwayFromZero(s.places, after);
            // The sign is judged after rounding, so a shortfall too small to show still settles
            // the invoice: at 2 places, 100 against a rest of 100.001 rounds to 0, and the full
            // 100.001 is applied.
            const bool settled = !(atPlaces < 0);
            const double applied = settled ? owed : left;
            // Paid in full, the rest drops by itself and ends exactly 0.
            d.updateData(QStringLiteral("UPDATE fact SET rest = rest - ?, paye = COALESCE(paye, 0) + ? "
                                        "WHERE fact_id = ?"),
                         {applied, applied, factId})
                .value();
            recordPayment(d, s, factId, applied);
            out.payments.append({factId, applied, settled});
            // A remainder that rounds to 0 is dropped, so it cannot open a meaningless payment on
            // the next invoice. A larger one is carried unrounded.
            left = atPlaces > 0 ? after : 0;
            if (!(left > 0))
                break;
        }
        out.left = left;
        return out;
    });
}

Status creditBalance(SqlDb& db, qint64 clientId, double amount)
{
    // The amount is added to the stored value in SQL, so no earlier read is written back. COALESCE
    // matters because null plus a number stays null.
    auto changed = db.updateData(QStringLiteral("UPDATE amil SET rasif = COALESCE(rasif, 0) + ? WHERE amil_num = ?"),
                                 {amount, clientId});
    if (!changed)
        return changed.failure();
    // An update that matches no row is not an error in SQL, so the count is what reveals a client
    // that is gone.
    if (changed.value() != 1)
        return Failure::ofKey(QStringLiteral("clientNotFound"), QStringLiteral("client %1").arg(clientId));
    return {};
}

} // namespace clients
