/*
 * Pays a sum into a party's open invoices in ascending number, lowering `rest` and raising `paye`
 * by the same amount until the money or the invoices run out. The caller's Spread sets the scope,
 * which shapes the condition on the invoices, and the link, which picks the row recorded for a
 * payment. The invoices are read once, then updated in the same transaction. openRest sums `rest`
 * under the same base condition, so a change there moves both the estimate and the spread.
 */
#include "domain/parties/openinvoicespread.h"

#include "base/money.h"
#include "data/sqldb.h"
#include "data/sqlfunctions.h"
#include "domain/parties/partytables.h"

#include <cmath>

namespace parties {
namespace {

// The open invoices of the scope, on bound party and skipped numbers. The
// names are this file's own, never typed text.
QString openCondition(const InvoiceTables& t, SpreadScope scope)
{
    // Two placeholders, bound in this order: the party number, then the invoice to skip.
    QString sql = QStringLiteral("%1 = ? AND %2 <> ? AND rest > 0 AND state = 0").arg(t.party, t.id);
    if (scope == SpreadScope::CreditOnly)
        sql += QStringLiteral(" AND fact_type = 4");
    return sql;
}

// The payment row of the spread's link kind, as a statement on the
// invoice, the amount and the link (none for SpreadLink::None).
QString paymentSql(const InvoiceTables& t, SpreadLink link)
{
    // The order of placeholders in each statement must match the arguments that
    // spreadOverOpenInvoices binds for the same link; a changed column means editing both places.
    switch (link) {
    case SpreadLink::Voucher:
        return QStringLiteral("INSERT INTO %1 (%2, amount, sandid, date, time, byn) VALUES (?, ?, ?, ?, ?, ?)")
            .arg(t.payments, t.id);
    case SpreadLink::SourceInvoice:
        return QStringLiteral("INSERT INTO %1 (%2, amount, %3, date, time) VALUES (?, ?, ?, ?, ?)")
            .arg(t.links, t.id, t.linkFrom);
    case SpreadLink::KeptShareOnCash:
        // Selecting from the invoice itself puts the test of its type into the insert: on a credit
        // invoice the WHERE matches nothing and no row is written.
        return QStringLiteral("INSERT INTO %1 (%2, amount, sandid, date, time, byn) SELECT %2, ?, ?, ?, ?, ? FROM %3 "
                              "WHERE %2 = ? AND fact_type <> 4")
            .arg(t.payments, t.id, t.invoices);
    case SpreadLink::None:
        break;
    }
    return {};
}

} // namespace

Spread voucherSpread(Party party, qint64 partyId, double amount, qint64 voucher, const QString& date,
                     const QString& time, const QString& statement, int places)
{
    // The values are positional, so a field added in the middle of Spread would shift them. After
    // the link come linkId, skipInvoice and onlyInvoice.
    return {party, partyId, amount, places, SpreadScope::CreditOnly, SpreadLink::Voucher, voucher, 0, 0,
            date, time, statement};
}

Spread basketReturnSpread(Party party, qint64 partyId, double amount, const QString& date, const QString& time,
                          int places)
{
    return {party, partyId, amount, places, SpreadScope::AnyType, SpreadLink::KeptShareOnCash, 0, 0, 0,
            date, time, QString()};
}

Result<SpreadOutcome> spreadOverOpenInvoices(SqlDb& db, const Spread& s)
{
    return db.transaction([&](Tx& tx) -> Result<SpreadOutcome> {
        SqlDb& d = tx.db();
        SpreadOutcome out;
        // An amount such as 0.004 at 2 places rounds to 0 and returns here with no payments and
        // nothing left over.
        if (!std::isfinite(s.amount) || !(money::roundOnDecimalText(s.places, s.amount) > 0))
            return out;
        const InvoiceTables& t = tablesOf(s.party);
        // The amount is bound twice, once for each column. COALESCE is needed because a NULL
        // `paye` plus an amount would stay NULL.
        const QString pay = (QStringLiteral("UPDATE %1 SET rest = ")
                                 + sqlfunctions::atShopPlaces(QStringLiteral("rest - ?"))
                                 + QStringLiteral(", paye = ")
                                 + sqlfunctions::atShopPlaces(QStringLiteral("COALESCE(paye, 0) + ?"))
                                 + QStringLiteral(" WHERE %2 = ?"))
                                .arg(t.invoices, t.id);
        const QString record = paymentSql(t, s.link);
        QString condition = openCondition(t, s.scope);
        QVariantList args{s.partyId, s.skipInvoice};
        if (s.onlyInvoice != 0) {
            condition += QStringLiteral(" AND %1 = ?").arg(t.id);
            args << s.onlyInvoice;
        }
        const Rows open = d.readData(QStringLiteral("SELECT %1 AS id, rest FROM %2 WHERE %3 ORDER BY %1")
                                         .arg(t.id, t.invoices, condition),
                                     args)
                              .value();
        double left = s.amount;
        for (const Row& invoice : open) {
            const qint64 id = invoice.integer(QStringLiteral("id"));
            const double owed = money::safeDouble(invoice.value(QStringLiteral("rest")), 0);
            // Spreading 150 over rests of 100 and 80: the first leaves 50 and is settled; the
            // second gives -30, so it takes the remaining 50 and stays open. The decision uses the
            // rounded difference: 99.999 against 100 at 2 places gives -0.001, which rounds to 0
            // and settles the invoice.
            const double after = left - owed;
            const double atPlaces = money::roundHalfAwayFromZero(s.places, after);
            const bool settled = !(atPlaces < 0);
            const double applied = settled ? owed : left;
            // Paid in full, the rest as read (inside the unit) drops by
            // itself and ends exactly 0, whatever noise it carried.
            d.updateData(pay, {applied, applied, id}).value();
            // A rest that was only noise closes without a payment of 0.
            if (money::roundHalfAwayFromZero(s.places, applied) > 0) {
                if (s.link == SpreadLink::Voucher)
                    d.insertData(record, {id, applied, s.linkId, s.date, s.time, s.byn}).value();
                else if (s.link == SpreadLink::SourceInvoice)
                    d.insertData(record, {id, applied, s.linkId, s.date, s.time}).value();
                else if (s.link == SpreadLink::KeptShareOnCash)
                    d.updateData(record, {applied, keptShareMark, s.date, s.time, keptShareNote, id}).value();
                // The payment is listed for every link kind, even where no row was recorded for
                // it.
                out.payments.append({id, applied, settled});
            }
            // The unrounded difference is carried on, so rounding does not build up from invoice
            // to invoice; one that rounds to 0 becomes exactly 0 and ends the loop.
            left = atPlaces > 0 ? after : 0;
            if (!(left > 0))
                break;
        }
        // With no open invoice the loop never runs, and the whole amount comes back as left over.
        out.left = left;
        return out;
    });
}

Result<double> openRest(SqlDb& db, Party party, qint64 partyId, SpreadScope scope, qint64 skipInvoice)
{
    const InvoiceTables& t = tablesOf(party);
    // SQLite's TOTAL gives 0.0 where SUM would give NULL, and an aggregate without GROUP BY
    // returns one row even when no invoice matches, so first() below has a row to read.
    auto rows = db.readData(QStringLiteral("SELECT TOTAL(rest) AS owed FROM %1 WHERE %2")
                                .arg(t.invoices, openCondition(t, scope)),
                            {partyId, skipInvoice});
    if (!rows)
        return rows.failure();
    return rows.value().first().real(QStringLiteral("owed"));
}

} // namespace parties
